#pragma once
// Regular polygons stretched to fill the shape box: the vertices (also used
// for the on-screen preview), the outline drawn with the pen, and the filled
// shape.

#include "error_codes.h"
#include "paint_target.h"
#include "pixel_rect.h"

#include <cstdint>

namespace kv {

// The n vertices of a regular polygon turned by angle degrees and stretched
// so that it touches all four sides of the width × height box at (x, y).
// With n = 4 and angle 0 they are the box's corners.
void PolygonVertices(int64_t x, int64_t y, int64_t width, int64_t height, int angle, int n,
                     PixelPoint* out);

// The outline of the target's polygon in its shape box, with the pen.
// Returns kErrNone, or kErrMemory when memory runs out (nothing drawn).
ErrorCode DrawPolygonOutline(const PaintTarget& target);

// The filled polygon in the draw colour (or in the mask while it is edited).
// Returns kErrNone, or kErrMemory when memory runs out (nothing drawn).
ErrorCode FillPolygonShape(const PaintTarget& target);

} // namespace kv
