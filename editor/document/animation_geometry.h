#pragma once
// The whole-picture geometry of frames: cutting a box out, quarter turns and
// mirror images, with the descriptor rectangles that follow them. Frames are
// read and written through frame_access.h views; rows count from the bottom.

#include "frame_access.h"
#include "gif_document.h"
#include "pixel_rect.h"

#include <cstdint>

namespace kv {

// The whole-picture transforms of this file.
enum class FrameTransform : uint8_t {
    kCrop,
    kTurnRight, // a quarter turn clockwise
    kTurnHalf,  // two quarter turns
    kTurnLeft,  // three quarter turns clockwise
    kMirrorLeftRight,
    kMirrorTopBottom,
};

struct FrameGeometry {
    FrameTransform transform;
    PixelRect box; // kCrop: the part kept, inside the source
};

// The size a width x height picture has after the transform.
void TransformedSize(const FrameGeometry& geometry, uint32_t width, uint32_t height,
                     uint32_t& newWidth, uint32_t& newHeight);

// Draws from into to (of the transformed size of from).
void TransformFrame(const FrameGeometry& geometry, const FrameReader& from, const FrameWriter& to);

// Moves image's descriptor rectangle (counted from the top-left corner of a
// width x height canvas) as the transform moves its pixels; a rectangle the
// crop leaves empty becomes the whole new canvas, as the reader leaves frames.
void TransformDescriptor(const FrameGeometry& geometry, uint32_t width, uint32_t height,
                         ImageBlock& image);

// The smallest box holding every pixel other than 0 (transparent) of every
// frame of doc; empty when there is none.
PixelRect ContentBox(const GifDocument& doc);

} // namespace kv
