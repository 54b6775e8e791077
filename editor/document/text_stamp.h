#pragma once
// Stamping rendered text into the frame: the glyph mask is scaled by blocks
// into the shape box and its ink painted in the draw colour.

#include "paint_target.h"

#include <cstdint>

namespace kv {

// Text rendered at its natural size: width × height cells, rows bottom-up
// (row 0 at the baseline's descender side), no row padding, nonzero = ink.
struct GlyphMask {
    int32_t width;
    int32_t height;
    const uint8_t* cells;
};

// Scales the mask into the target's shape box: source row i covers target
// rows bottom + i × h / th up to bottom + (i + 1) × h / th, columns alike, so a
// box twice the text's size paints each ink cell as a 2 × 2 block and a
// smaller box drops cells. The mask's top row is not used (as the renderer
// leaves it), so a mask under two rows stamps nothing. Ink goes through the
// pixel gate (mask, range of frames, mask editing); what falls off the image
// is cut.
void StampTextMask(const PaintTarget& target, const GlyphMask& glyphs);

} // namespace kv
