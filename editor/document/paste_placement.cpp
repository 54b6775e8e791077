/*
 * Scales a clipboard picture to the target's shape box, turns it into palette indices and writes
 * those into the current frame. PlacePastedBitmap runs the whole path, while PlacePastedPixels
 * does only the last step for indices that are already matched.
 */
#include "paste_placement.h"

#include "frame_access.h"
#include "pasted_colours.h"

#include <algorithm>
#include <vector>

namespace kv {

void PlacePastedPixels(const PaintTarget& target, const ShapeBox& box, const uint8_t* indices) {
    ImageBlock* image = target.currentImage;
    if (box.Empty() || image == nullptr)
        return;
    const FrameWriter frame = WriteFrame(*image);
    if (!frame.Present())
        return;
    const int64_t width = target.document->canvasWidth;
    const int64_t height = target.document->canvasHeight;
    // The part of the box on the image, on every side: a box reaching past
    // the left or bottom edge still pastes what is visible.
    const int64_t firstRow = std::max<int64_t>(0, -box.bottom);
    const int64_t endRow = std::min<int64_t>(box.height, height - box.bottom);
    // With left -3, width 10 and a canvas 5 wide, firstColumn is 3 and endColumn is 8, which are
    // canvas columns 0 to 4. A box wholly off the image gives an end at or below the start, so
    // nothing is written.
    const int64_t firstColumn = std::max<int64_t>(0, -box.left);
    const int64_t endColumn = std::min<int64_t>(box.width, width - box.left);
    const uint8_t* mask = target.maskActive ? target.maskCells : nullptr;
    const uint8_t* protectedColours = target.maskActive ? target.protectedColours : nullptr;
    for (int64_t row = firstRow; row < endRow; ++row) {
        // With a negative box.left this can point before the row, so it is an index only once
        // column, at least -box.left, is added.
        const int64_t line = (box.bottom + row) * width + box.left;
        const uint8_t* from = indices + row * box.width;
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            uint8_t& pixel = frame.Pixels()[line + column];
            if (mask != nullptr && mask[line + column] != 0)
                continue;
            // This looks at the colour the frame holds now, not the pasted one, so it must come
            // before the write.
            if (protectedColours != nullptr && protectedColours[pixel] != 0)
                continue;
            pixel = from[column];
        }
    }
    // The writes above do not adjust the use counts.
    target.document->coloursStale = 1;
}

ErrorCode PlacePastedBitmap(const PaintTarget& target, const Bitmap24& clipboard) {
    const ShapeBox box = ShapeBoxOf(target.shape.anchorX, target.shape.anchorY,
                                    target.shape.extentX, target.shape.extentY);
    if (box.Empty() || clipboard.width <= 0 || clipboard.height <= 0)
        return kErrNone;
    std::vector<uint8_t> indices;
    // All indices are ready before the frame is touched, so a failure here leaves its pixels as
    // they were.
    if (ReadPastedBitmap(target.document, clipboard, int32_t(box.width), int32_t(box.height),
                         indices) != 0)
        return kErrMemory;
    PlacePastedPixels(target, box, indices.data());
    return kErrNone;
}

} // namespace kv
