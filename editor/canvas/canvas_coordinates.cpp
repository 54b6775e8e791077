/*
 * Converts between view points and image pixels by scaling with the zoom and shifting by the
 * view's first column and row. MovePointerToPixel carries the result on into Qt's top-down
 * coordinates and from there to the screen.
 */
#include "canvas_coordinates.h"

#include "pm_rect.h"
#include "system_services.h"
#include "window.h"
#include "zoom_levels.h"

namespace kv {

CanvasPoint PixelFromWindow(const DocumentSlot& slot, int32_t x, int32_t y) {
    // The cast turns x = -1 into 65535, far beyond the visible columns.
    return {PixelsFromPels(slot, static_cast<uint16_t>(x)) + slot.firstColumn,
            PixelsFromPels(slot, static_cast<uint16_t>(y)) + slot.firstRow};
}

CanvasPoint WindowFromPixel(const DocumentSlot& slot, int32_t column, int32_t row) {
    return {PelsFromPixels(slot, column - slot.firstColumn),
            PelsFromPixels(slot, row - slot.firstRow)};
}

void MovePointerToPixel(DocumentSlot& slot, int32_t column, int32_t row) {
    if (column < slot.firstColumn) {
        column = slot.firstColumn;
    } else if (column >= slot.endColumn) {
        // The end is exclusive, so the last visible column is endColumn - 1.
        column = slot.endColumn - 1;
    }
    if (row < slot.firstRow) {
        row = slot.firstRow;
    } else if (row >= slot.endRow) {
        row = slot.endRow - 1;
    }
    if (slot.canvasView == nullptr) {
        return;
    }
    const CanvasPoint point = WindowFromPixel(slot, column, row);
    const QPoint local = ToQtPoint(PmPoint{point.x, point.y}, slot.canvasView->height());
    Services().setPointerPosition(slot.canvasView->mapToGlobal(local));
}

} // namespace kv
