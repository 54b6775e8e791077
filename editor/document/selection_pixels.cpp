/*
 * Mirrors or empties a box of one frame's colour indices in place. Both functions first clip the
 * box to the canvas and do nothing when no part of it is left, the image is null or the frame has
 * no pixels.
 */
#include "selection_pixels.h"

#include "frame_access.h"

#include <algorithm>
#include <cstring>

namespace kv {

void FlipSelection(const GifDocument* document, ImageBlock* image, const ShapeBox& selection,
                   int mode) {
    const ShapeBox box = ClipBox(selection, document->canvasWidth, document->canvasHeight);
    if (box.Empty() || image == nullptr)
        return;
    const FrameWriter frame = WriteFrame(*image);
    if (!frame.Present())
        return;
    const int64_t stride = document->canvasWidth;
    uint8_t* origin = frame.Pixels() + box.bottom * stride + box.left;
    if ((mode & kFlipRows) != 0) {
        // Swaps from the outside in: of 5 rows, 0 and 4 change places, then 1 and 3, and row 2
        // stays.
        for (int64_t k = 0; k < box.height / 2; ++k) {
            uint8_t* low = origin + k * stride;
            uint8_t* high = origin + (box.height - 1 - k) * stride;
            std::swap_ranges(low, low + box.width, high);
        }
    }
    if ((mode & kFlipColumns) != 0) {
        for (int64_t row = 0; row < box.height; ++row) {
            uint8_t* line = origin + row * stride;
            std::reverse(line, line + box.width);
        }
    }
}

void ClearSelection(GifDocument* document, ImageBlock* image, const ShapeBox& selection) {
    const ShapeBox box = ClipBox(selection, document->canvasWidth, document->canvasHeight);
    if (box.Empty() || image == nullptr)
        return;
    const FrameWriter frame = WriteFrame(*image);
    if (!frame.Present())
        return;
    const int64_t stride = document->canvasWidth;
    for (int64_t row = box.bottom; row < box.bottom + box.height; ++row)
        std::memset(frame.Pixels() + row * stride + box.left, 0, size_t(box.width));
    // Emptied pixels alter how often each colour occurs; mirroring only moves pixels, so
    // FlipSelection leaves this flag alone.
    document->coloursStale = 1;
}

} // namespace kv
