#pragma once
// Placing a pasted picture into the frame being edited.

#include "bitmap24.h"
#include "error_codes.h"
#include "paint_target.h"
#include "shape_box.h"

#include <cstdint>

namespace kv {

// Writes box.width × box.height indices (rows bottom-up) into the current
// frame at the box, on the part that lies on the image; while the mask is
// active, protected pixels (mask cell set or protected colour) keep theirs.
void PlacePastedPixels(const PaintTarget& target, const ShapeBox& box, const uint8_t* indices);

// The clipboard picture scaled to the target's shape box, matched to the
// palette (which may gain colours) and placed. An empty box places nothing.
// Returns kErrNone, or kErrMemory when memory runs out (frame unchanged).
ErrorCode PlacePastedBitmap(const PaintTarget& target, const Bitmap24& clipboard);

} // namespace kv
