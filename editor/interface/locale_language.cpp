/*
 * Picks the first locale variable that has a value and reduces it to a bare language code, or to
 * an empty string.
 */
#include "locale_language.h"

#include <cstdlib>

namespace kv {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* name = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    if (!IsSet(name)) {
        return {};
    }
    std::string language;
    for (const char* c = name; *c != '\0' && *c != '_' && *c != '.' && *c != '@'; ++c) {
        if (!IsAsciiLetter(*c)) {
            return {};
        }
        // Setting this bit is right only for ASCII letters, hence the test above: 'F', 0x46,
        // becomes 0x66.
        language += static_cast<char>(*c | 0x20); // lower case
    }
    // "C" has one letter and "POSIX" five, so both end here.
    if (language.size() < 2 || language.size() > 3) {
        return {};
    }
    return language;
}

std::string UserLanguage() {
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

} // namespace kv
