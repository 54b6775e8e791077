#pragma once
// The one gate every painted pixel passes: it applies the pixel mask, the
// protected colours and the range of frames. Positions are indices
// row × canvasWidth + column and must lie on the image; the callers clip.

#include "paint_target.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// Writes colour at index in every frame of the range, except where the mask
// is active and the mask cell is set, and except over a protected colour:
// in the current frame alone only while the mask is active, in a range of
// several frames always.
void PlotPixel(const PaintTarget& target, size_t index, uint8_t colour);

// While the mask is edited, sets the mask cell to the mask value; otherwise
// PlotPixel.
void PlotOrMask(const PaintTarget& target, size_t index, uint8_t colour);

// PlotPixel on count positions from index on, written as runs.
void PlotRun(const PaintTarget& target, size_t index, size_t count, uint8_t colour);

// PlotOrMask on count positions from index on.
void PlotOrMaskRun(const PaintTarget& target, size_t index, size_t count, uint8_t colour);

// PlotOrMask on those of count positions from index on whose selected cell
// (selected[k] for position index + k) is nonzero.
void PlotOrMaskSelected(const PaintTarget& target, size_t index, size_t count,
                        const uint8_t* selected, uint8_t colour);

} // namespace kv
