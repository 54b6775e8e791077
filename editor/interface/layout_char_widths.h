#pragma once
// Estimated text widths for the dialog layout. The layout runs before any
// window exists, so it cannot measure the font: it estimates from a table of
// typical character widths instead.

#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

// Estimated width of every character code, in tenths of a column.
extern const std::array<uint8_t, 256> CharWidths;

// Estimated width of a text in columns: the sum of CharWidths over its bytes,
// divided by ten (truncated), plus one.
int TextColumns(std::string_view text);

} // namespace kv
