#pragma once
// Rectangles and points of image pixels: columns from the left, rows from
// the bottom line, as the frame buffers store them.

#include <cstdint>

namespace kv {

// One point for every user (shape vertices, the rotation's pivot and arm),
// wide enough for the shape arithmetic, so that all can meet in one file.
struct PixelPoint {
    int64_t x;
    int64_t y;
};

// Columns left to left + width - 1, rows bottom to bottom + height - 1.
struct PixelRect {
    int32_t left;
    int32_t bottom;
    int32_t width;
    int32_t height;

    bool empty() const { return width <= 0 || height <= 0; }
};

// The box of a shape or selection given by its first corner and signed
// extent: a positive extent reaches right (up) from the anchor, a negative
// one includes the anchor and reaches |extent| pixels left (down).
PixelRect ShapeRectangle(int32_t anchorX, int32_t anchorY, int32_t extentX, int32_t extentY);

// The part of rect inside a width x height canvas (empty when none).
PixelRect ClipToCanvas(PixelRect rect, uint32_t width, uint32_t height);

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect UniteRects(PixelRect a, PixelRect b);

} // namespace kv
