/*
 * Exchanges two colour indices inside a selection box, over a range of frames. The box is clipped
 * to the canvas first, which keeps every index within it; the same index addresses the pixels and
 * the mask, so both must be laid out in rows of the canvas width.
 */
#include "colour_swap.h"

#include "frame_range.h"
#include "shape_box.h"

namespace kv {

void SwapColoursInSelection(const PaintTarget& target, uint8_t colour1, uint8_t colour2) {
    if (colour1 == colour2)
        return;
    const int64_t width = target.document->canvasWidth;
    const ShapeBox box = ClipBox(ShapeBoxOf(target.shape.anchorX, target.shape.anchorY,
                                            target.shape.extentX, target.shape.extentY),
                                 target.document->canvasWidth, target.document->canvasHeight);
    if (box.Empty())
        return;
    const uint8_t* mask = target.maskActive ? target.maskCells : nullptr;
    const uint8_t* protectedColours = target.maskActive ? target.protectedColours : nullptr;
    ForEachFrameInRange(target.document, target.currentImage, target.frameRange,
                        [&](ImageBlock* image) {
                            for (int64_t row = box.bottom; row < box.bottom + box.height; ++row) {
                                for (int64_t index = row * width + box.left;
                                     index < row * width + box.left + box.width; ++index) {
                                    uint8_t& pixel = image->pixels[index];
                                    if (pixel != colour1 && pixel != colour2)
                                        continue;
                                    if (mask != nullptr && mask[index] != 0)
                                        continue;
                                    // Protection goes by the pixel's present colour: if just
                                    // colour1 is protected, its pixels stay while those of colour2
                                    // still become colour1.
                                    if (protectedColours != nullptr && protectedColours[pixel] != 0)
                                        continue;
                                    // Both directions are handled in one visit; two passes, one
                                    // per direction, would turn the pixels just changed back and
                                    // leave a single colour.
                                    pixel = pixel == colour1 ? colour2 : colour1;
                                }
                            }
                        });
    target.document->coloursStale = 1;
}

} // namespace kv
