#pragma once
// Pixel work of the selection commands on the frame being edited: mirroring
// the selected box and emptying it after a cut. Both act on the current frame
// only, whatever the mask and the range of frames, and on the part of the box
// that lies on the image.

#include "gif_document.h"
#include "shape_box.h"

namespace kv {

enum FlipMode : int {
    kFlipRows = 1,    // upside down
    kFlipColumns = 2, // left to right
    kFlipBoth = 3,    // turned by 180°
};

// Mirrors the box of image: mode bit 1 swaps rows, bit 2 swaps columns; an
// odd middle row or column stays.
void FlipSelection(const GifDocument* document, ImageBlock* image, const ShapeBox& box, int mode);

// Sets every pixel of the box in image to the transparent index 0.
void ClearSelection(GifDocument* document, ImageBlock* image, const ShapeBox& box);

} // namespace kv
