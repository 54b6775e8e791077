/*
 * Does rectangle arithmetic in 64 bits and returns 32-bit rectangles. An edge such as left + width
 * can pass the int32 range even when both terms fit, so terms are widened before they are added,
 * and results are clamped where they may not fit.
 */
#include "pixel_rect.h"

#include <algorithm>
#include <limits>

namespace kv {
namespace {

int32_t Saturate(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

} // namespace

PixelRect ShapeRectangle(int32_t anchorX, int32_t anchorY, int32_t extentX, int32_t extentY) {
    int64_t left = anchorX, width = extentX;
    if (width <= 0) {
        // The + 1 keeps the anchor inside: anchor 10 with extent -3 gives left 8 and width 3,
        // columns 8 to 10. Extent 0 gives width 0, an empty rectangle.
        left = int64_t(anchorX) + extentX + 1;
        width = -int64_t(extentX);
    }
    int64_t bottom = anchorY, height = extentY;
    if (height <= 0) {
        bottom = int64_t(anchorY) + extentY + 1;
        height = -int64_t(extentY);
    }
    return {Saturate(left), Saturate(bottom), Saturate(width), Saturate(height)};
}

PixelRect ClipToCanvas(PixelRect rect, uint32_t width, uint32_t height) {
    if (rect.empty()) {
        return {0, 0, 0, 0};
    }
    const int64_t left = std::max<int64_t>(rect.left, 0);
    const int64_t bottom = std::max<int64_t>(rect.bottom, 0);
    const int64_t right = std::min<int64_t>(int64_t(rect.left) + rect.width, width);
    const int64_t top = std::min<int64_t>(int64_t(rect.bottom) + rect.height, height);
    // A rectangle wholly outside the canvas ends up with crossed or touching edges here, which
    // would otherwise give a negative or zero size.
    if (left >= right || bottom >= top) {
        return {0, 0, 0, 0};
    }
    return {int32_t(left), int32_t(bottom), int32_t(right - left), int32_t(top - bottom)};
}

PixelRect UniteRects(PixelRect a, PixelRect b) {
    // The position of an empty rectangle must not stretch the union.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const int64_t left = std::min(a.left, b.left);
    const int64_t bottom = std::min(a.bottom, b.bottom);
    const int64_t right = std::max(int64_t(a.left) + a.width, int64_t(b.left) + b.width);
    const int64_t top = std::max(int64_t(a.bottom) + a.height, int64_t(b.bottom) + b.height);
    return {int32_t(left), int32_t(bottom), Saturate(right - left), Saturate(top - bottom)};
}

} // namespace kv
