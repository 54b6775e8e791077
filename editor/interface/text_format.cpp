#include "text_format.h"

#include <cstdio>
#include <vector>

namespace kv {

namespace {

// Length of the longest prefix of text[0..length) that does not end inside
// a UTF-8 sequence.
size_t WholeCharacters(const char* text, size_t length) {
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return length; // no lead byte: not UTF-8, keep the bytes
    }
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length - (start - 1) >= needed ? length : start - 1;
}

} // namespace

std::string FormatTextV(size_t bufferSize, const char* format, va_list arguments) {
    if (bufferSize == 0) {
        return {};
    }
    std::vector<char> buffer(bufferSize);
    const int wanted = std::vsnprintf(buffer.data(), bufferSize, format, arguments);
    if (wanted < 0) {
        return {};
    }
    size_t length = static_cast<size_t>(wanted);
    if (length >= bufferSize) {
        length = WholeCharacters(buffer.data(), bufferSize - 1);
    }
    return std::string(buffer.data(), length);
}

std::string FormatText(size_t bufferSize, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextV(bufferSize, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace kv
