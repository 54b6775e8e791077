#pragma once
// The flood fill: the 4-connected region of the colour under the cursor.

#include "error_codes.h"
#include "paint_target.h"

namespace kv {

// Fills the 4-connected region of the current frame that has the colour of
// the pixel under the target's cursor: in the draw colour through the pixel
// gate (so the other frames of the range are painted at the same positions),
// or with the mask value while the mask is edited. A protected seed colour or
// a cursor off the image fills nothing. Returns kErrNone, or kErrMemory when memory runs out
// (nothing filled).
ErrorCode FloodFill(const PaintTarget& target);

} // namespace kv
