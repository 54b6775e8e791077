#pragma once
// The box a shape or selection occupies on the canvas, from its first corner
// (the anchor) and its signed extents. A negative extent ends the box at the
// anchor: anchor column 10 with extent −3 covers columns 8 to 10, extent +3
// covers 10 to 12.

#include <algorithm>
#include <cstdint>

namespace kv {

struct ShapeBox {
    int64_t left;
    int64_t bottom;
    int64_t width; // 0 when the extent is 0: an empty box
    int64_t height;

    bool Empty() const { return width <= 0 || height <= 0; }
};

inline ShapeBox ShapeBoxOf(int32_t anchorX, int32_t anchorY, int32_t extentX, int32_t extentY) {
    ShapeBox box;
    box.left = extentX > 0 ? anchorX : int64_t(anchorX) + extentX + 1;
    box.width = extentX > 0 ? extentX : -int64_t(extentX);
    box.bottom = extentY > 0 ? anchorY : int64_t(anchorY) + extentY + 1;
    box.height = extentY > 0 ? extentY : -int64_t(extentY);
    return box;
}

// The part of box that lies on a width × height image (possibly empty).
inline ShapeBox ClipBox(const ShapeBox& box, uint32_t width, uint32_t height) {
    const int64_t left = std::max<int64_t>(box.left, 0);
    const int64_t bottom = std::max<int64_t>(box.bottom, 0);
    const int64_t right = std::min<int64_t>(box.left + box.width, width);
    const int64_t top = std::min<int64_t>(box.bottom + box.height, height);
    return ShapeBox{left, bottom, std::max<int64_t>(right - left, 0),
                    std::max<int64_t>(top - bottom, 0)};
}

} // namespace kv
