#pragma once
// Ellipses inscribed in the shape box: the outline points as four arcs, and
// the ellipse drawn as a one-pixel outline or filled with runs.

#include "error_codes.h"
#include "paint_target.h"
#include "polygon_shape.h"

#include <cstdint>
#include <vector>

namespace kv {

// The outline of the ellipse inscribed in the width × height box at (x, y):
// four arcs of n points each, stored one after the other in out as upper
// right, lower right, lower left, upper left. Returns n, or −1 when memory runs out. A box one
// pixel wide or high gives the straight run across it.
int EllipseArcs(int64_t x, int64_t y, int64_t width, int64_t height, std::vector<PixelPoint>& out);

// The ellipse in the target's shape box in its draw colour: one pixel wide
// whatever the pen, or filled (always filled while the mask is edited).
// Returns kErrNone, or kErrMemory when memory runs out (nothing drawn).
ErrorCode DrawEllipseShape(const PaintTarget& target, bool filled);

} // namespace kv
