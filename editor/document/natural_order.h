#pragma once
// Names in the order people count: runs of digits compare by their value, so
// "frame2" comes before "frame10"; other characters compare without regard
// to ASCII case. Equal names by that rule fall back to plain byte order, so
// the order is total.

#include <string_view>

namespace kv {

bool NaturalLess(std::string_view a, std::string_view b);

} // namespace kv
