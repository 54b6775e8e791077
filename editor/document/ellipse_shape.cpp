#include "ellipse_shape.h"

#include "error_codes.h"
#include "pen_spans.h"
#include "plot_gate.h"
#include "shape_box.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kv {

namespace {

// Rounds a distance from the centre to the nearest pixel offset, or says it
// lies beyond the ellipse (the square root of a negative number).
bool RoundedOffset(double value, int64_t& rounded) {
    if (std::isnan(value))
        return false;
    rounded = int64_t(value + 0.499);
    return true;
}

// The quarter arc as offsets from the centre, from the top down to the
// right-hand end, stepping right, down or diagonally to the pixel nearest the
// ellipse.
void QuarterArc(int64_t width, int64_t height, std::vector<PixelPoint>& quarter) {
    const double a = double(width - 1) / 2;
    const double b = double(height - 1) / 2;
    if (width == 1 || height == 1) {
        // A flat box has no curve to follow: the arc is the run to the end.
        const int64_t along = int64_t(width == 1 ? b : a);
        for (int64_t k = 0; k <= along; ++k)
            quarter.push_back(width == 1 ? PixelPoint{0, along - k} : PixelPoint{k, 0});
        return;
    }
    const int64_t maxX = (width - 1) / 2;
    int64_t dx = 0, dy = int64_t(b);
    double t = (width - 1) % 2 == 0 ? 0.5 : 0.0;
    double u = b * std::sqrt(a * a - t * t) / a;
    quarter.push_back({dx, dy});
    // Every step moves right or down along the arc; the bound only guards
    // against rounding ever making it wander.
    const int64_t maxSteps = 2 * (width + height) + 8;
    for (int64_t step = 0; step < maxSteps; ++step) {
        int64_t rounded = 0;
        const double below = b * std::sqrt(a * a - (t + 1) * (t + 1)) / a;
        if (RoundedOffset(below, rounded) && rounded == dy) {
            dx += 1;
            t += 1;
            u = below;
        } else {
            const double across = a * std::sqrt(b * b - (u - 1) * (u - 1)) / b;
            if (RoundedOffset(across, rounded) && rounded == dx) {
                dy -= 1;
                u -= 1;
                t = across;
            } else {
                dx += 1;
                dy -= 1;
                u -= 1;
                t += 1;
            }
        }
        // A diagonal last step in a box two pixels high would leave the box
        // by a column on each side: the arc stays within it.
        quarter.push_back({std::min(dx, maxX), dy});
        if (u <= 0)
            break;
    }
    // The running ordinate can reach zero before the arc reaches the middle
    // row (narrow boxes) or the box's end column (flat boxes), which would
    // leave the middle rows empty or the ends short of the box: the arc then
    // goes on straight down, and straight on to the end column.
    dx = std::min(dx, maxX);
    while (dy > 0) {
        dy -= 1;
        quarter.push_back({dx, dy});
    }
    while (dx < maxX) {
        dx += 1;
        quarter.push_back({dx, dy});
    }
}

} // namespace

int EllipseArcs(int64_t x, int64_t y, int64_t width, int64_t height, std::vector<PixelPoint>& out) {
    out.clear();
    if (width < 1 || height < 1)
        return 0;
    try {
        std::vector<PixelPoint> quarter;
        quarter.reserve(size_t(width + height) / 2 + 4);
        QuarterArc(width, height, quarter);
        const size_t n = quarter.size();
        out.resize(4 * n);
        const double cx = double(x) + double(width - 1) / 2;
        const double cy = double(y) + double(height - 1) / 2;
        const int64_t right = x + (width - 1) - (width - 1) / 2;
        const int64_t top = y + (height - 1) - (height - 1) / 2;
        for (size_t k = 0; k < n; ++k) {
            const PixelPoint q = quarter[k];
            // Mirrored offsets are floored, not truncated, so that an ellipse
            // crossing the left or bottom edge keeps its shape.
            const int64_t mirrorX = int64_t(std::floor(cx - double(q.x)));
            const int64_t mirrorY = int64_t(std::floor(cy - double(q.y)));
            out[k] = {right + q.x, top + q.y};
            out[n + k] = {right + q.x, mirrorY};
            out[2 * n + k] = {mirrorX, mirrorY};
            out[3 * n + k] = {mirrorX, top + q.y};
        }
        return int(n);
    } catch (const std::bad_alloc&) {
        out.clear();
        return -1;
    }
}

ErrorCode DrawEllipseShape(const PaintTarget& target, bool filled) {
    const ShapeBox box = ShapeBoxOf(target.shape.anchorX, target.shape.anchorY,
                                    target.shape.extentX, target.shape.extentY);
    if (box.Empty())
        return kErrNone;
    std::vector<PixelPoint> points;
    const int n = EllipseArcs(box.left, box.bottom, box.width, box.height, points);
    if (n < 0)
        return kErrMemory;
    const uint8_t colour = target.drawColour;
    if (filled || target.maskEditing) {
        // Each right-hand point is joined to its mirror on the left: the
        // upper-right arc to the lower-left one, the lower-right to the
        // upper-left.
        for (size_t k = 0; k < 2 * size_t(n); ++k)
            HorizontalSpan(target, points[k].y, points[k].x, points[2 * size_t(n) + k].x, colour);
        return kErrNone;
    }
    const int64_t width = target.document->canvasWidth;
    const int64_t height = target.document->canvasHeight;
    for (const PixelPoint& p : points) {
        if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height)
            PlotPixel(target, size_t(p.y * width + p.x), colour);
    }
    return kErrNone;
}

} // namespace kv
