#include "canvas_scrolling.h"

#include "notifications.h"
#include "scroll_bar.h"

#include <algorithm>

namespace kv {

namespace {

// Moves a visible range [first, end) by delta, keeping its length.
void Shift(int32_t& first, int32_t& end, int32_t delta) {
    first += delta;
    end += delta;
}

// Towards the end of the axis (up, right): not beyond size.
void Forward(int32_t& first, int32_t& end, int32_t step, int32_t size) {
    if (end < size) {
        Shift(first, end, std::min(end + step, size) - end);
    }
}

// Towards the start of the axis (down, left): not below 0.
void Back(int32_t& first, int32_t& end, int32_t step) {
    if (first > 0) {
        Shift(first, end, std::max(first - step, 0) - first);
    }
}

} // namespace

void ScrollCanvas(DocumentSlot& slot, bool vertical, int command, int position) {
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
        slot.vertScroll->setScrollBar(
            static_cast<int32_t>(slot.document->canvasHeight) - slot.endRow, 0, slot.vertScrollMax);
    }
    if (slot.horzScroll != nullptr) {
        slot.horzScroll->setScrollBar(slot.firstColumn, 0, slot.horzScrollMax);
    }
}

void ScrollCanvasVertically(DocumentSlot& slot, int command, int position) {
    if (slot.document == nullptr) {
        return;
    }
    const int32_t height = static_cast<int32_t>(slot.document->canvasHeight);
    switch (command) {
    case scroll::kLineUp:
        Forward(slot.firstRow, slot.endRow, slot.lineStepY, height);
        break;
    case scroll::kLineDown:
        Back(slot.firstRow, slot.endRow, slot.lineStepY);
        break;
    case scroll::kPageUp:
        Forward(slot.firstRow, slot.endRow, slot.pageStepY, height);
        break;
    case scroll::kPageDown:
        Back(slot.firstRow, slot.endRow, slot.pageStepY);
        break;
    case scroll::kSliderPosition: {
        const int32_t p =
            std::clamp<int32_t>(static_cast<uint16_t>(position), 0, slot.vertScrollMax);
        Shift(slot.firstRow, slot.endRow, height - p - slot.endRow);
        break;
    }
    default:
        return;
    }
    SetCanvasScrollBars(slot);
    slot.flags |= kRepaintPending;
}

void ScrollCanvasHorizontally(DocumentSlot& slot, int command, int position) {
    if (slot.document == nullptr) {
        return;
    }
    const int32_t width = static_cast<int32_t>(slot.document->canvasWidth);
    switch (command) {
    case scroll::kLineUp: // line left
        Back(slot.firstColumn, slot.endColumn, slot.lineStepX);
        break;
    case scroll::kLineDown: // line right
        Forward(slot.firstColumn, slot.endColumn, slot.lineStepX, width);
        break;
    case scroll::kPageUp: // page left
        Back(slot.firstColumn, slot.endColumn, slot.pageStepX);
        break;
    case scroll::kPageDown: // page right; one column short of the edge it stops
        if (slot.endColumn < width - 1) {
            Forward(slot.firstColumn, slot.endColumn, slot.pageStepX, width);
        }
        break;
    case scroll::kSliderPosition: {
        const int32_t p =
            std::clamp<int32_t>(static_cast<uint16_t>(position), 0, slot.horzScrollMax);
        Shift(slot.firstColumn, slot.endColumn, p - slot.firstColumn);
        break;
    }
    default:
        return;
    }
    SetCanvasScrollBars(slot);
    slot.flags |= kRepaintPending;
}

} // namespace kv
