#pragma once
// printf-style formatting into a buffer of fixed size, as the window texts,
// list lines and message boxes use it: what does not fit is cut, never at
// the middle of a UTF-8 character, and nothing overflows.

#include <cstdarg>
#include <cstddef>
#include <string>

namespace kv {

// The text formatted into at most bufferSize - 1 bytes.
std::string FormatText(size_t bufferSize, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
std::string FormatTextV(size_t bufferSize, const char* format, va_list arguments);

} // namespace kv
