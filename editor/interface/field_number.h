#pragma once
// Numbers as the user types them into the entry fields of the property
// dialogs, and the range each field can hold.

#include <cstdint>
#include <string_view>

namespace kv {

// Leading spaces, an optional sign, then digits up to the first other
// character; a text without digits there reads as 0. Numbers too long for
// 64 bits read as the nearest 64-bit value, so that they stay out of range.
int64_t ReadFieldNumber(std::string_view text);

// The values a field of the given width can hold without changing them.
struct FieldRange {
    int64_t lowest;
    int64_t highest;
    bool holds(int64_t value) const { return value >= lowest && value <= highest; }
};
constexpr FieldRange kByteField{0, 0xFF};
constexpr FieldRange kWordField{0, 0xFFFF};

} // namespace kv
