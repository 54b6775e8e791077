#include "console.h"

#include <cstdarg>
#include <cstdio>

namespace kv {

void PrintConsole(const std::string& text) {
    // Written by length: a message may quote a zero byte of the source.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintConsoleFormat(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

} // namespace kv
