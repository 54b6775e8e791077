/*
 * Draws axis-parallel lines as one thick span and others by plotting the brush at each stepped
 * point.
 */
#include "line_drawing.h"

#include "pen_spans.h"

namespace kv {

void DrawThickLine(const PaintTarget& target, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const uint8_t colour = target.drawColour;
    // Also takes single points, so WalkSteppedLine gets x0 ≠ x1.
    if (x0 == x1) {
        ThickVerticalSpan(target, x0, y0, y1, colour);
        return;
    }
    if (y0 == y1) {
        ThickHorizontalSpan(target, y0, x0, x1, colour);
        return;
    }
    WalkSteppedLine(x0, y0, x1, y1, [&](int64_t x, int64_t y) { PlotBrush(target, y, x, colour); });
}

} // namespace kv
