/*
 * Splits off an option's value: "--lossy=" gives an empty one, and the null ending the argument
 * list marks a missing one.
 */
#include "option_value.h"

namespace kv::kvgif {

bool TakeOptionValue(char**& argument, const std::string& text, std::string& value) {
    const size_t equals = text.find('=');
    if (equals != std::string::npos) {
        value = text.substr(equals + 1);
        return true;
    }
    if (argument[1] == nullptr) {
        return false;
    }
    value = *++argument;
    return true;
}

} // namespace kv::kvgif
