#pragma once
// The escaped form in which comments, plain texts and application data (any
// bytes) are shown for editing: printable ASCII, tab and line feed stand for
// themselves, a backslash is doubled, and every other byte (carriage return
// included) is a backslash with two upper-case hexadecimal digits.

#include "error_codes.h"
#include "gif_document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The bytes in escaped form (plain ASCII).
std::string EscapeBytes(const uint8_t* bytes, size_t length);

// The bytes an edited escaped text stands for: a doubled backslash is one
// backslash; a backslash with one or two hexadecimal digits (either case) is
// that byte, zero included; a backslash followed by anything else ends the
// text there; every other character is itself (typed letters beyond ASCII
// arrive as their UTF-8 bytes).
std::vector<uint8_t> UnescapeText(std::string_view text);

// Stores bytes in buffer, followed by a zero byte: a text the buffer cannot
// hold gets a new allocation exactly as long (with its zero), a shorter one
// reuses the old; a buffer without data that receives nothing stays without
// data. Returns kErrNone, or kErrMemory when memory runs out (the buffer
// keeps its old contents).
ErrorCode StoreBytes(DataBuffer& buffer, const std::vector<uint8_t>& bytes);

// Whether buffer holds exactly bytes.
bool BufferHolds(const DataBuffer& buffer, const std::vector<uint8_t>& bytes);

} // namespace kv
