#pragma once
// Exchanging the two painting colours inside the selection.

#include "paint_target.h"

#include <cstdint>

namespace kv {

// In the target's shape box (the selection), in every frame of its range,
// pixels of colour2 become colour1 and pixels of colour1 become colour2;
// while the mask is active, pixels whose mask cell is set or whose colour is
// protected stay. Nothing when the two colours are equal.
void SwapColoursInSelection(const PaintTarget& target, uint8_t colour1, uint8_t colour2);

} // namespace kv
