#pragma once
// Lines drawn with the square pen, both end points included.

#include "paint_target.h"

#include <cstdint>

namespace kv {

// A line from (x0, y0) to (x1, y1) with the pen in the target's draw colour.
// Straight lines are drawn as thick runs; others step along the major axis
// with an integer error term.
void DrawThickLine(const PaintTarget& target, int64_t x0, int64_t y0, int64_t x1, int64_t y1);

// The line tool's and the pencil's stroke: DrawThickLine between two points.
inline void DrawLineShape(const PaintTarget& target, int64_t fromX, int64_t fromY, int64_t toX,
                          int64_t toY) {
    DrawThickLine(target, fromX, fromY, toX, toY);
}

// Calls visit(x, y) for every point of the stepped line from (x0, y0) to
// (x1, y1) (x0 ≠ x1), in walk order from the smaller x, the far end last.
template <typename Visit>
void WalkSteppedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Visit visit) {
    int64_t xs = x0, ys = y0, xe = x1, ye = y1;
    if (xs > xe) {
        xs = x1, ys = y1, xe = x0, ye = y0;
    }
    const int64_t dx = xe - xs;
    const int64_t dy = ye - ys;
    const int64_t m = dy < 0 ? -dy : dy;
    const int64_t s = dy < 0 ? -1 : 1;
    int64_t e = dx / 2;
    int64_t x = xs, y = ys;
    if (m < dx) {
        for (; x < xe; ++x) {
            visit(x, y);
            const int64_t t = m + e;
            if (t >= dx) {
                y += s;
                e = t - dx;
            } else {
                e = t;
            }
        }
    } else {
        while (y != ye) {
            visit(x, y);
            e += dx;
            y += s;
            if (e >= m) {
                x += 1;
                e -= m;
            }
        }
    }
    visit(xe, ye);
}

} // namespace kv
