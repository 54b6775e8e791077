#pragma once
// The flood fill: the 4-connected region of the colour under the cursor.

#include "paint_target.h"

namespace kv {

// Fills the 4-connected region of the current frame that has the colour of
// the pixel under the target's cursor: in the draw colour through the pixel
// gate (so the other frames of the range are painted at the same positions),
// or with the mask value while the mask is edited. A protected seed colour or
// a cursor off the image fills nothing. Returns 0, or 1 with LastError = 1
// when memory runs out (nothing filled).
int FloodFill(const PaintTarget& target);

} // namespace kv
