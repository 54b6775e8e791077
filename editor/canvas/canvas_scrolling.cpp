/*
 * Moves the part of the image that the canvas shows and keeps the scroll bars in step with it. The
 * view is two half-open pixel ranges in the slot, firstColumn to endColumn and firstRow to endRow,
 * with rows counted from the bottom. SetVisibleRange sizes them and derives the scroll maxima and
 * steps, so it has to run before the scroll commands, which shift the ranges without resizing
 * them. ShowTopLeft leaves both ranges empty until SetVisibleRange runs again. A move ends by
 * setting the bars and repainting, except while a slider is dragged.
 */
#include "canvas_scrolling.h"

#include "notifications.h"
#include "scroll_bar.h"
#include "window.h"
#include "zoom_levels.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int32_t kLinesPerView = 10; // an arrow click moves a tenth of the view

// Moves a visible range [first, end) by delta, keeping its length.
void Shift(int32_t& first, int32_t& end, int32_t delta) {
    first += delta;
    end += delta;
}

// Moves a visible range by delta, kept within [0, size).
void ShiftWithin(int32_t& first, int32_t& end, int32_t delta, int32_t size) {
    const int32_t length = end - first;
    // The new start is limited rather than the delta, so a step past the edge becomes a shorter
    // one: with rows 85 to 95 of 100 and a delta of 20, the range stops at 90 to 100. The inner
    // max keeps the upper bound at 0 or above, as std::clamp needs its bounds in order.
    const int32_t to = std::clamp(first + delta, 0, std::max(size - length, 0));
    Shift(first, end, to - first);
}

int32_t ImageWidth(const DocumentSlot& slot) {
    return static_cast<int32_t>(slot.document->canvasWidth);
}

int32_t ImageHeight(const DocumentSlot& slot) {
    return static_cast<int32_t>(slot.document->canvasHeight);
}

// The view is painted at once: a scroll that waits for the next tick feels
// sticky under the wheel.
void Repaint(DocumentSlot& slot) {
    slot.flags |= kRepaintPending;
    if (slot.canvasView != nullptr) {
        slot.canvasView->update();
    }
}

void Moved(DocumentSlot& slot) {
    SetCanvasScrollBars(slot);
    Repaint(slot);
}

} // namespace

void ScrollCanvas(DocumentSlot& slot, bool vertical, int command, int position) {
    // A zoom of 0 is preview mode, where the whole image is scaled into the view.
    if (slot.zoom == 0) {
        return;
    }
    if (vertical && slot.vertScrollMax > 0) {
        ScrollCanvasVertically(slot, command, position);
    } else if (!vertical && slot.horzScrollMax > 0) {
        ScrollCanvasHorizontally(slot, command, position);
    }
}

void SetCanvasScrollBars(DocumentSlot& slot) {
    if (slot.document == nullptr) {
        return;
    }
    if (slot.vertScroll != nullptr) {
        // The bar counts from the top and the rows from the bottom, so its position is the number
        // of rows hidden above the view: 100 rows with endRow 70 give 30.
        slot.vertScroll->setScrollBar(ImageHeight(slot) - slot.endRow, 0, slot.vertScrollMax);
        slot.vertScroll->setThumbSize(slot.endRow - slot.firstRow, ImageHeight(slot));
    }
    if (slot.horzScroll != nullptr) {
        slot.horzScroll->setScrollBar(slot.firstColumn, 0, slot.horzScrollMax);
        slot.horzScroll->setThumbSize(slot.endColumn - slot.firstColumn, ImageWidth(slot));
    }
}

void ShowTopLeft(DocumentSlot& slot) {
    if (slot.document == nullptr) {
        return;
    }
    // SetVisibleRange grows the empty range rightwards from firstColumn and downwards from endRow,
    // which keeps this corner in place.
    slot.firstColumn = slot.endColumn = 0;
    slot.firstRow = slot.endRow = ImageHeight(slot);
}

void SetVisibleRange(DocumentSlot& slot, int32_t width, int32_t height) {
    if (slot.document == nullptr || slot.zoom == 0) {
        return;
    }
    const int32_t imageWidth = ImageWidth(slot);
    const int32_t imageHeight = ImageHeight(slot);
    // Limiting the counts to the image keeps the clamps below valid: imageWidth - columns cannot
    // go negative and rows cannot exceed imageHeight.
    const int32_t columns = std::clamp(PixelsFromPels(slot, width), 0, imageWidth);
    const int32_t rows = std::clamp(PixelsFromPels(slot, height), 0, imageHeight);
    slot.firstColumn = std::clamp(slot.firstColumn, 0, imageWidth - columns);
    slot.endColumn = slot.firstColumn + columns;
    // The top edge is the one kept: if 40 of 100 rows fit and endRow is 20, it rises to 40 and
    // firstRow becomes 0.
    slot.endRow = std::clamp(slot.endRow, rows, imageHeight);
    slot.firstRow = slot.endRow - rows;
    slot.horzScrollMax = imageWidth - columns;
    slot.vertScrollMax = imageHeight - rows;
    // A view of 35 columns steps by 3. One of 7 would give 0, and an arrow click would do nothing,
    // hence the minimum of 1.
    slot.lineStepX = std::max(columns / kLinesPerView, 1);
    slot.lineStepY = std::max(rows / kLinesPerView, 1);
    slot.pageStepX = std::max(columns, 1);
    slot.pageStepY = std::max(rows, 1);
    SetCanvasScrollBars(slot);
}

void ScrollCanvasBy(DocumentSlot& slot, int32_t columns, int32_t rows) {
    if (slot.document == nullptr || slot.zoom == 0) {
        return;
    }
    ShiftWithin(slot.firstColumn, slot.endColumn, columns, ImageWidth(slot));
    ShiftWithin(slot.firstRow, slot.endRow, rows, ImageHeight(slot));
    Moved(slot);
}

void ScrollCanvasVertically(DocumentSlot& slot, int command, int position) {
    if (slot.document == nullptr) {
        return;
    }
    const int32_t height = ImageHeight(slot);
    switch (command) {
    case scroll::kLineUp:
        // Up leads to higher rows, so the step is positive here and negative for line down.
        ShiftWithin(slot.firstRow, slot.endRow, slot.lineStepY, height);
        break;
    case scroll::kLineDown:
        ShiftWithin(slot.firstRow, slot.endRow, -slot.lineStepY, height);
        break;
    case scroll::kPageUp:
        ShiftWithin(slot.firstRow, slot.endRow, slot.pageStepY, height);
        break;
    case scroll::kPageDown:
        ShiftWithin(slot.firstRow, slot.endRow, -slot.pageStepY, height);
        break;
    case scroll::kSliderTrack:
    case scroll::kSliderPosition: {
        const int32_t p =
            std::clamp<int32_t>(static_cast<uint16_t>(position), 0, slot.vertScrollMax);
        // Position p puts endRow at height - p: 100 rows and p 30 give 70. Shift does no limiting,
        // so the rows stay within the image only because p was held to vertScrollMax, the number
        // of rows that do not fit.
        Shift(slot.firstRow, slot.endRow, height - p - slot.endRow);
        if (command == scroll::kSliderTrack) {
            // The thumb follows the pointer by itself while it is dragged.
            Repaint(slot);
            return;
        }
        break;
    }
    default:
        return;
    }
    Moved(slot);
}

void ScrollCanvasHorizontally(DocumentSlot& slot, int command, int position) {
    if (slot.document == nullptr) {
        return;
    }
    const int32_t width = ImageWidth(slot);
    switch (command) {
    case scroll::kLineUp: // line left
        // Columns grow in the same direction as the bar's positions, so the signs are opposite to
        // the vertical ones.
        ShiftWithin(slot.firstColumn, slot.endColumn, -slot.lineStepX, width);
        break;
    case scroll::kLineDown: // line right
        ShiftWithin(slot.firstColumn, slot.endColumn, slot.lineStepX, width);
        break;
    case scroll::kPageUp: // page left
        ShiftWithin(slot.firstColumn, slot.endColumn, -slot.pageStepX, width);
        break;
    case scroll::kPageDown: // page right
        ShiftWithin(slot.firstColumn, slot.endColumn, slot.pageStepX, width);
        break;
    case scroll::kSliderTrack:
    case scroll::kSliderPosition: {
        const int32_t p =
            std::clamp<int32_t>(static_cast<uint16_t>(position), 0, slot.horzScrollMax);
        Shift(slot.firstColumn, slot.endColumn, p - slot.firstColumn);
        // The bar is set when kSliderPosition arrives at the end of the drag.
        if (command == scroll::kSliderTrack) {
            Repaint(slot);
            return;
        }
        break;
    }
    default:
        return;
    }
    Moved(slot);
}

} // namespace kv
