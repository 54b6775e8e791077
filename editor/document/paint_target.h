#pragma once
// What the painting operations see of a document window: the document and
// its frame being edited, the mask, the frames a stroke reaches, the colour
// and pen, and the shape being drawn. The window layer fills one from its
// document window's record before each operation.

#include "frame_range.h"
#include "gif_document.h"
#include "shape_tracking.h"

#include <cstdint>

namespace kv {

struct PaintTarget {
    GifDocument* document;
    ImageBlock* currentImage; // the frame shown and edited
    uint8_t* maskCells;       // canvasWidth × canvasHeight, nonzero = protected; may be none
    const uint8_t* protectedColours; // 256 entries, nonzero = protected; may be none
    uint8_t frameRange;              // FrameRange
    bool maskActive;                 // protected pixels and colours are not painted
    bool maskEditing;                // tools write mask cells instead of pixels
    bool eraseMask;                  // with maskEditing: tools clear mask cells
    uint8_t drawColour;              // colour index of the operation
    int32_t penSize;                 // pen side in pixels, 1 to 9
    ShapeTrack shape;                // anchor, extents, cursor
    int16_t polygonSides;
    int16_t polygonAngle; // degrees
};

// The value the tools write into mask cells while the mask is edited.
inline uint8_t MaskValue(const PaintTarget& target) {
    return target.eraseMask ? 0 : 1;
}

} // namespace kv
