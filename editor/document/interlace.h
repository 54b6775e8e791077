#pragma once
// Line order of interlaced GIF images: four passes over the lines, stepping
// 8 from line 0, 8 from line 4, 4 from line 2 and 2 from line 1.

#include <cstdint>

namespace kv {

// Pass state of the first pass; the low four bits of a state are its step.
constexpr uint32_t kFirstInterlacePass = 24;

// Returns the line that follows `line` in interlaced order and updates `pass`.
// A result not below `height` means every line has been visited.
uint32_t NextInterlacedLine(uint32_t line, uint32_t height, uint32_t& pass);

} // namespace kv
