/*
 * Crops, turns and mirrors whole frames of palette indices and moves their GIF descriptor
 * rectangles along. TransformedSize gives the size the target must have, TransformFrame fills a
 * target of that size, and TransformDescriptor limits the moved rectangle to it. Pixel rows count
 * from the bottom but descriptors from the top, so the two functions need different formulas for
 * the same transform. ContentBox is independent of them and finds the part of the picture that
 * holds visible pixels.
 */
#include "animation_geometry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>

namespace kv {

void TransformedSize(const FrameGeometry& geometry, uint32_t width, uint32_t height,
                     uint32_t& newWidth, uint32_t& newHeight) {
    switch (geometry.transform) {
    case FrameTransform::kCrop:
        newWidth = uint32_t(geometry.box.width);
        newHeight = uint32_t(geometry.box.height);
        break;
    case FrameTransform::kTurnRight:
    case FrameTransform::kTurnLeft:
        newWidth = height;
        newHeight = width;
        break;
    default:
        newWidth = width;
        newHeight = height;
        break;
    }
}

void TransformFrame(const FrameGeometry& geometry, const FrameReader& from, const FrameWriter& to) {
    const uint32_t width = from.Width();
    const uint32_t height = from.Height();
    if (geometry.transform == FrameTransform::kCrop) {
        // The loop and the copy are bounded by the target's size, not the source's, so the box has
        // to lie inside the source: its offsets are not checked here.
        for (uint32_t y = 0; y < to.Height(); ++y) {
            std::memcpy(to.Row(y), from.Row(uint32_t(geometry.box.bottom) + y) + geometry.box.left,
                        to.Width());
        }
        return;
    }
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = from.Row(y);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t pixel = row[x];
            // Rows are stored bottom-up, so clockwise on screen is
            // counter-clockwise in buffer coordinates.
            switch (geometry.transform) {
            case FrameTransform::kTurnRight:
                // A 3 x 2 frame becomes 2 x 3: the bottom left pixel (0, 0) goes to (0, 2), the
                // top left corner, as a clockwise turn on screen takes it.
                to.At(y, width - 1 - x) = pixel;
                break;
            case FrameTransform::kTurnHalf:
                to.At(width - 1 - x, height - 1 - y) = pixel;
                break;
            case FrameTransform::kTurnLeft:
                to.At(height - 1 - y, x) = pixel;
                break;
            case FrameTransform::kMirrorLeftRight:
                to.At(width - 1 - x, y) = pixel;
                break;
            case FrameTransform::kMirrorTopBottom:
                to.At(x, height - 1 - y) = pixel;
                break;
            // Crops returned above; the case is here to name every transform.
            case FrameTransform::kCrop:
                break;
            }
        }
    }
}

void TransformDescriptor(const FrameGeometry& geometry, uint32_t width, uint32_t height,
                         ImageBlock& image) {
    // Counted from the top-left corner, as the file does.
    int64_t left = GetU16(image.descriptor + 1);
    int64_t top = GetU16(image.descriptor + 3);
    int64_t w = GetU16(image.descriptor + 5);
    int64_t h = GetU16(image.descriptor + 7);
    uint32_t newWidth = 0;
    uint32_t newHeight = 0;
    TransformedSize(geometry, width, height, newWidth, newHeight);
    switch (geometry.transform) {
    case FrameTransform::kCrop: {
        const int64_t boxLeft = geometry.box.left;
        // The box's top edge counted from the top: on a canvas 100 high, a box with bottom 10 and
        // height 30 starts at row 60.
        const int64_t boxTop = int64_t(height) - geometry.box.bottom - geometry.box.height;
        const int64_t right = std::min(left + w, boxLeft + geometry.box.width);
        const int64_t bottom = std::min(top + h, boxTop + geometry.box.height);
        // The far edges above need the old corner, so left and top move only after right and
        // bottom are known.
        left = std::max(left, boxLeft);
        top = std::max(top, boxTop);
        w = right - left;
        h = bottom - top;
        left -= boxLeft;
        top -= boxTop;
        if (w <= 0 || h <= 0) {
            left = top = 0;
            w = newWidth;
            h = newHeight;
        }
        break;
    }
    case FrameTransform::kTurnRight:
        // make_tuple copies the four results before any is assigned, so no formula sees a changed
        // value. On a 100 x 50 canvas, 20 x 8 at (10, 5) becomes 8 x 20 at (37, 10).
        std::tie(left, top, w, h) = std::make_tuple(int64_t(height) - top - h, left, h, w);
        break;
    case FrameTransform::kTurnHalf:
        // A rectangle reaching past the canvas gives a negative corner here, which the signed type
        // can hold and the clamp below brings to 0.
        left = int64_t(width) - left - w;
        top = int64_t(height) - top - h;
        break;
    case FrameTransform::kTurnLeft:
        std::tie(left, top, w, h) = std::make_tuple(top, int64_t(width) - left - w, h, w);
        break;
    case FrameTransform::kMirrorLeftRight:
        left = int64_t(width) - left - w;
        break;
    case FrameTransform::kMirrorTopBottom:
        top = int64_t(height) - top - h;
        break;
    }
    // A rectangle reaching beyond the canvas before keeps its size; its
    // corner stays on the canvas.
    PutU16(image.descriptor + 1, uint16_t(std::clamp<int64_t>(left, 0, newWidth)));
    PutU16(image.descriptor + 3, uint16_t(std::clamp<int64_t>(top, 0, newHeight)));
    PutU16(image.descriptor + 5, uint16_t(std::clamp<int64_t>(w, 0, 65535)));
    PutU16(image.descriptor + 7, uint16_t(std::clamp<int64_t>(h, 0, 65535)));
}

// Each row with a visible pixel adds a box one pixel high, from its first to its last nonzero
// index; transparent rows add nothing.
PixelRect ContentBox(const GifDocument& doc) {
    PixelRect box{0, 0, 0, 0};
    for (const ImageBlock* image : Images(doc)) {
        const FrameReader frame = ReadFrame(*image);
        if (!frame.Present()) {
            continue;
        }
        for (uint32_t y = 0; y < frame.Height(); ++y) {
            const uint8_t* row = frame.Row(y);
            const uint8_t* end = row + frame.Width();
            const uint8_t* first = std::find_if(row, end, [](uint8_t p) { return p != 0; });
            if (first == end) {
                continue;
            }
            // base() of the backward search points one past the last nonzero pixel, so the
            // difference is a width: the row 0 0 5 7 0 gives first 2, last 4 and width 2.
            const uint8_t* last =
                std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                             [](uint8_t p) { return p != 0; })
                    .base();
            box = UniteRects(box,
                             PixelRect{int32_t(first - row), int32_t(y), int32_t(last - first), 1});
        }
    }
    return box;
}

} // namespace kv
