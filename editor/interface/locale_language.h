#pragma once
// The language the user reads, from the locale variables: it picks which
// edition of the message catalogue the editor loads.

#include <string>

namespace kv {

// The language part of the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty (the order in which the C library looks at them): the name
// cut before its territory, encoding and modifier, in lower case, so that
// "fr_FR.UTF-8" gives "fr". Null arguments count as unset. The result is empty
// for the "C" and "POSIX" locales and for any name whose language part is not
// two or three letters, since it becomes part of a file name.
std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The same from this process's environment.
std::string UserLanguage();

} // namespace kv
