#pragma once
// The value of a command-line option, written NAME=VALUE or NAME VALUE.

#include <string>

namespace kv::kvgif {

// The value after the '=' of text (the option at *argument), else the next
// argument, which argument then moves to; false when there is none.
bool TakeOptionValue(char**& argument, const std::string& text, std::string& value);

} // namespace kv::kvgif
