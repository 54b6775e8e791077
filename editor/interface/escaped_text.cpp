/*
 * Converts raw bytes to editable text and back, and stores the result in a malloc-allocated
 * DataBuffer. A backslash is doubled and a byte not shown as itself becomes a backslash with two
 * hex digits, so UnescapeText restores exactly what EscapeBytes was given.
 */
#include "escaped_text.h"

#include "error_codes.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// A carriage return is escaped too: multi-line fields take it for a line
// end and would give it back as a line feed.
bool ShownAsItself(uint8_t byte) {
    return (byte >= 0x20 && byte <= 0x7F) || byte == '\t' || byte == '\n';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::string EscapeBytes(const uint8_t* bytes, size_t length) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = bytes[i];
        // Has to come before ShownAsItself, which accepts the backslash too; written singly, it
        // would be read back as an escape.
        if (byte == '\\') {
            text += "\\\\";
        } else if (ShownAsItself(byte)) {
            text += char(byte);
        } else {
            text += '\\';
            // High half first: 0x1B becomes \1B.
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
    }
    return text;
}

std::vector<uint8_t> UnescapeText(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at++];
        if (c != '\\') {
            bytes.push_back(uint8_t(c));
            continue;
        }
        if (at < text.size() && text[at] == '\\') {
            bytes.push_back('\\');
            ++at;
            continue;
        }
        const int high = at < text.size() ? HexValue(text[at]) : -1;
        if (high < 0) {
            // Whatever follows is dropped as well: ab\xyz gives just ab.
            break; // a lone backslash ends the text
        }
        ++at;
        const int low = at < text.size() ? HexValue(text[at]) : -1;
        if (low < 0) {
            // One digit is enough: \4G gives byte 4, and G is then read as an ordinary character.
            bytes.push_back(uint8_t(high));
        } else {
            bytes.push_back(uint8_t(high * 16 + low));
            ++at;
        }
    }
    return bytes;
}

ErrorCode StoreBytes(DataBuffer& buffer, const std::vector<uint8_t>& bytes) {
    const auto length = int32_t(bytes.size());
    if (buffer.data == nullptr && length == 0) {
        return kErrNone;
    }
    // capacity counts every byte allocated, the terminating zero's included.
    if (buffer.data == nullptr || length >= buffer.capacity) {
        // A capacity of 5 holds at most 4 bytes plus the zero, so a length of 5 already needs a
        // new block, of 6.
        auto* data = static_cast<uint8_t*>(std::malloc(size_t(length) + 1));
        if (data == nullptr) {
            return kErrMemory;
        }
        // Freed only once the new block exists, so on kErrMemory the buffer keeps its old
        // contents.
        std::free(buffer.data);
        buffer.data = data;
        buffer.capacity = length + 1;
    }
    if (length > 0) {
        std::memcpy(buffer.data, bytes.data(), bytes.size());
    }
    buffer.data[length] = 0;
    buffer.length = length;
    return kErrNone;
}

bool BufferHolds(const DataBuffer& buffer, const std::vector<uint8_t>& bytes) {
    // A null buffer counts as empty, whatever its length field says.
    const size_t length = buffer.data != nullptr ? size_t(buffer.length) : 0;
    return length == bytes.size() &&
           (length == 0 || std::memcmp(buffer.data, bytes.data(), length) == 0);
}

} // namespace kv
