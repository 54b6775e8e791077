/*
 * Turns a paint target's polygon settings into vertices and draws them as an outline or as a
 * filled shape. Both drawing functions get their rounded vertices from TargetVertices, which takes
 * the box from the shape's anchor and extent. The outline joins neighbouring vertices with thick
 * lines; the fill notes the leftmost and rightmost column its edges reach in each canvas row and
 * paints between them. One span per row is enough because a stretched regular polygon stays
 * convex.
 */
#include "polygon_shape.h"

#include "error_codes.h"
#include "line_drawing.h"
#include "pen_spans.h"
#include "shape_box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace kv {

namespace {

// Rounds half up. Plain truncation of value + 0.5 would round points left of
// or below the image towards zero and bend shapes that cross its edges.
int64_t RoundHalfUp(double value) {
    // For -1.6 this gives floor(-1.1) = -2, where truncating -1.1 would give -1.
    return int64_t(std::floor(0.5 + value));
}

// The target's polygon vertices in its shape box; false when memory runs out.
bool TargetVertices(const PaintTarget& target, std::vector<PixelPoint>& vertices) {
    const ShapeBox box = ShapeBoxOf(target.shape.anchorX, target.shape.anchorY,
                                    target.shape.extentX, target.shape.extentY);
    const int n = target.polygonSides;
    // No sides is not an error: the vertices stay empty and both callers then draw nothing.
    if (n < 1)
        return true;
    try {
        vertices.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    PolygonVertices(box.left, box.bottom, box.width, box.height, target.polygonAngle, n,
                    vertices.data());
    return true;
}

} // namespace

// Walks the same n directions twice: first to find the extent of their cosines and sines, then to
// scale that extent onto the box. out must have room for n points.
void PolygonVertices(int64_t x, int64_t y, int64_t width, int64_t height, int angle, int n,
                     PixelPoint* out) {
    if (n < 1)
        return;
    const double pi = std::acos(-1.0);
    // With n = 4 and angle 0 the start is -135 degrees and the step 90, so the vertices run from
    // (x, y) to the right, up, and back to the left.
    const double start = (angle - 180.0 / n - 90.0) * pi / 180.0;
    const double step = 2.0 * pi / n;
    // These starting values lie outside -1 to 1, so the first vertex replaces all four.
    double minC = 10000, maxC = -10000, minS = 10000, maxS = -10000;
    for (int k = 0; k < n; ++k) {
        const double c = std::cos(start + k * step);
        const double s = std::sin(start + k * step);
        minC = std::min(minC, c);
        maxC = std::max(maxC, c);
        minS = std::min(minS, s);
        maxS = std::max(maxS, s);
    }
    // The far side is the last pixel inside the box: x = 5 with width 10 reaches column 14.
    const double w = double(width - 1);
    const double h = double(height - 1);
    for (int k = 0; k < n; ++k) {
        const double c = std::cos(start + k * step);
        const double s = std::sin(start + k * step);
        // A single vertex spans nothing; it sits at the box's corner.
        const double dx = maxC > minC ? (c - minC) * w / (maxC - minC) : 0.0;
        const double dy = maxS > minS ? h * (s - minS) / (maxS - minS) : 0.0;
        out[k].x = RoundHalfUp(double(x) + dx);
        out[k].y = RoundHalfUp(double(y) + dy);
    }
}

ErrorCode DrawPolygonOutline(const PaintTarget& target) {
    std::vector<PixelPoint> vertices;
    if (!TargetVertices(target, vertices))
        return kErrMemory;
    const size_t n = vertices.size();
    for (size_t k = 0; k < n; ++k) {
        const PixelPoint& from = vertices[k];
        // The remainder joins the last vertex back to the first and closes the outline.
        const PixelPoint& to = vertices[(k + 1) % n];
        DrawThickLine(target, from.x, from.y, to.x, to.y);
    }
    return kErrNone;
}

ErrorCode FillPolygonShape(const PaintTarget& target) {
    std::vector<PixelPoint> vertices;
    if (!TargetVertices(target, vertices))
        return kErrMemory;
    if (vertices.empty())
        return kErrNone;
    const int64_t height = target.document->canvasHeight;
    std::vector<int64_t> left, right;
    try {
        // An untouched row has left greater than right, which is how the painting loop recognises
        // it.
        left.assign(size_t(height), INT64_MAX);
        right.assign(size_t(height), INT64_MIN);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    auto widen = [&](int64_t x, int64_t row) {
        if (row < 0 || row >= height)
            return;
        left[size_t(row)] = std::min(left[size_t(row)], x);
        right[size_t(row)] = std::max(right[size_t(row)], x);
    };
    int64_t lowest = vertices[0].y, highest = vertices[0].y;
    const size_t n = vertices.size();
    for (size_t k = 0; k < n; ++k) {
        const PixelPoint& from = vertices[k];
        const PixelPoint& to = vertices[(k + 1) % n];
        lowest = std::min(lowest, from.y);
        highest = std::max(highest, from.y);
        if (from.x == to.x) {
            // Clamping before the loop keeps a vertical edge that runs far off the canvas from
            // being walked there.
            const int64_t y0 = std::max<int64_t>(std::min(from.y, to.y), 0);
            const int64_t y1 = std::min<int64_t>(std::max(from.y, to.y), height - 1);
            for (int64_t y = y0; y <= y1; ++y)
                widen(from.x, y);
        } else {
            WalkSteppedLine(from.x, from.y, to.x, to.y, widen);
        }
    }
    // These rows index left and right, so they must stay on the canvas; for a polygon wholly above
    // or below it, lowest ends up greater than highest and nothing is painted.
    lowest = std::max<int64_t>(lowest, 0);
    highest = std::min<int64_t>(highest, height - 1);
    for (int64_t row = lowest; row <= highest; ++row) {
        if (left[size_t(row)] <= right[size_t(row)]) // rows no edge reached stay empty
            HorizontalSpan(target, row, left[size_t(row)], right[size_t(row)], target.drawColour);
    }
    return kErrNone;
}

} // namespace kv
