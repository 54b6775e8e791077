/*
 * Formats in two passes, one to measure and one to write straight into the string's own storage.
 */
#include "text_format.h"

#include <cstdarg>
#include <cstdio>

namespace kv {

namespace {

void AppendFormatList(std::string& out, const char* format, std::va_list arguments) {
    std::va_list measuring;
    // A va_list can be walked only once, so measuring uses a copy.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // An empty result or a formatting error leaves out unchanged.
    if (length <= 0) {
        return;
    }
    const size_t start = out.size();
    // The extra byte holds the zero vsnprintf writes at the end; the last resize drops it.
    out.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, arguments);
    out.resize(start + static_cast<size_t>(length));
}

} // namespace

std::string FormatText(const char* format, ...) {
    std::string out;
    std::va_list arguments;
    va_start(arguments, format);
    AppendFormatList(out, format, arguments);
    va_end(arguments);
    return out;
}

void AppendFormat(std::string& out, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    AppendFormatList(out, format, arguments);
    va_end(arguments);
}

} // namespace kv
