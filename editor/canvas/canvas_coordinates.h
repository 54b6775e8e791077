#pragma once
// Between window points of the canvas view (origin at its bottom-left corner)
// and image pixels (row 0 at the bottom), at the slot's zoom and view origin.

#include "document_slot.h"

#include <cstdint>

namespace kv {

struct CanvasPoint {
    int32_t x;
    int32_t y;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// The pixel under window point (x, y). Positions are taken as unsigned 16-bit
// numbers, as mouse messages carry them: a point left of or below the view
// (the pointer captured outside) gives a very large column or row, which the
// callers treat as outside the image. Edit mode only.
CanvasPoint PixelFromWindow(const DocumentSlot& slot, int32_t x, int32_t y);
// The window point of the pixel's bottom-left corner (below 1x, of the pel
// that shows it).
CanvasPoint WindowFromPixel(const DocumentSlot& slot, int32_t column, int32_t row);
// Moves the mouse pointer onto the pixel, kept inside the visible range.
void MovePointerToPixel(DocumentSlot& slot, int32_t column, int32_t row);

} // namespace kv
