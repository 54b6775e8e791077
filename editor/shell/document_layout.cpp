/*
 * Works out the frame and client geometry of a document window from the slot's panel bits, its
 * zoom and the owner's screen metrics. ComputeMinimumSize adds up the panels and stores the least
 * frame size in the slot. The two functions that return a frame rectangle call it first, because
 * they clamp against that stored minimum. ComputeClientLayout goes the other way, dividing a given
 * client among the panels and leaving the rest to the canvas. The panel conditions and cell
 * heights in both directions must agree, or the minimum no longer fits what is laid out.
 */
#include "document_layout.h"

#include "main_window_state.h"
#include "settings_block.h"

#include <algorithm>

namespace kv {

namespace {

bool Shows(const DocumentSlot& slot, uint32_t panel) {
    return (slot.panelFlags & panel) != 0;
}

bool InEditMode(const DocumentSlot& slot) {
    return (slot.flags & kEditMode) != 0;
}

// A column panel is shown when its bit is set and the window is in edit mode.
bool ShowsColumnPanel(const DocumentSlot& slot, uint32_t panel) {
    return InEditMode(slot) && Shows(slot, panel);
}

} // namespace

// The panel bits alone do not decide this: outside edit mode they may still be set while the
// column is hidden.
bool ShowsLeftColumn(const DocumentSlot& slot) {
    return InEditMode(slot) && (slot.panelFlags & kLeftColumnPanels) != 0;
}

int32_t ComputeMinimumSize(DocumentSlot& slot) {
    const MainWindowState& state = *slot.owner;
    int32_t width = kSmallestArea;
    int32_t height = kSmallestArea;
    int32_t column = 0;
    if (InEditMode(slot)) {
        if (ShowsLeftColumn(slot)) {
            width = kSmallestArea + kColumnWidth;
        }
        const struct {
            uint32_t panel;
            int32_t height;
        } cells[] = {{kPanelMagnifier, kLargeCell},  {kPanelTools, kLargeCell},
                     {kPanelMask, kSmallCell},       {kPanelGrid, kSmallCell},
                     {kPanelFrameRange, kSmallCell}, {kPanelSelection, kLargeCell}};
        for (const auto& cell : cells) {
            if (Shows(slot, cell.panel)) {
                column += cell.height;
            }
        }
        // The column and the canvas area stand side by side, so the taller one counts. Tools and
        // mask give 90 + 30 = 120, which becomes the height; the mask alone gives 30, so both stay
        // at 100. FittedFrameRectangle relies on the returned value being this same height.
        if (column > kSmallestArea) {
            height = column;
        } else {
            column = kSmallestArea;
        }
        if (Shows(slot, kPanelPalette)) {
            height += state.titleBarHeight + kPaletteHeight;
        }
    }
    if (Shows(slot, kPanelStatusLine)) {
        height += kStatusHeight;
    }
    if (Shows(slot, kPanelBlockList)) {
        width += slot.blockListWidth;
    }
    if (Shows(slot, kPanelTimeLine)) {
        height += kTimeLineHeight;
        // Compared after the block list's width is added, since the time line runs below both the
        // canvas and the list.
        width = std::max(width, slot.timeLineControlsWidth + 10);
    }
    slot.minHeight = height + 2 * state.sizeBorderHeight + state.titleBarHeight + state.menuHeight;
    slot.minWidth = width + 2 * state.sizeBorderWidth;
    return column;
}

PmRect FittedFrameRectangle(DocumentSlot& slot) {
    const MainWindowState& state = *slot.owner;
    const int32_t column = ComputeMinimumSize(slot);
    int32_t w = int32_t(slot.document->canvasWidth);
    int32_t h = int32_t(slot.document->canvasHeight);
    if (slot.zoom > 1 || slot.zoomOut > 1) {
        // The pels the zoomed image takes, a block cut by the edge included.
        const int32_t zoomOut = std::max<int32_t>(slot.zoomOut, 1);
        // Adding zoomOut - 1 rounds up: 33 pels at zoom 1 and zoomOut 2 give (33 + 1) / 2 = 17.
        // The product is taken in 64 bits so that a large canvas cannot overflow it.
        w = int32_t((int64_t(w) * slot.zoom + zoomOut - 1) / zoomOut);
        h = int32_t((int64_t(h) * slot.zoom + zoomOut - 1) / zoomOut);
    }
    if (!InEditMode(slot)) {
        slot.previewWidth = w;
        slot.previewHeight = h;
    }
    // minWidth already contains the least canvas area, so that is taken off before the image's own
    // width goes in.
    int32_t width = w + slot.minWidth - kSmallestArea + state.borderWidth + state.vScrollWidth;
    int32_t height = h + slot.minHeight - column + state.titleBarHeight + state.hScrollHeight +
                     state.borderHeight;
    // The minimum is applied last and so wins over the screen size; on a screen narrower than
    // minWidth the centred windowX turns negative.
    width = std::max(std::min(width, state.screenWidth), slot.minWidth);
    height = std::max(std::min(height, state.screenHeight), slot.minHeight);
    slot.windowX = (state.screenWidth - width) / 2;
    slot.windowY = (state.screenHeight - height) / 2;
    slot.windowWidth = width;
    slot.windowHeight = height;
    return PmRect{slot.windowX, slot.windowY, width, height};
}

PmRect ResizedFrameRectangle(DocumentSlot& slot, PmRect current, int32_t widthChange,
                             int32_t heightChange) {
    const MainWindowState& state = *slot.owner;
    if (widthChange > 0) {
        current.x = std::max(current.x - widthChange, 0);
    }
    if (heightChange > 0) {
        // y is the bottom edge, so lowering it by the growth keeps the top edge in place. With y =
        // 30 and a growth of 50, y stops at 0 and the top rises by 20 instead.
        current.y = std::max(current.y - heightChange, 0);
    }
    ComputeMinimumSize(slot);
    current.cx = std::max(std::min(current.cx + widthChange, state.screenWidth), slot.minWidth);
    current.cy = std::max(std::min(current.cy + heightChange, state.screenHeight), slot.minHeight);
    if (current.x + current.cx > state.screenWidth) {
        current.x = state.screenWidth - current.cx;
    }
    if (current.y + current.cy > state.screenHeight) {
        current.y = state.screenHeight - current.cy;
    }
    return current;
}

ClientLayout ComputeClientLayout(DocumentSlot& slot, int32_t cx, int32_t cy) {
    const MainWindowState& state = *slot.owner;
    ClientLayout layout{};
    slot.statusHeight = Shows(slot, kPanelStatusLine) ? kStatusHeight : 0;
    if (slot.statusHeight != 0) {
        layout.statusText = {0, 0, cx, kStatusHeight};
    }
    slot.editorHeight = 0;
    if (ShowsColumnPanel(slot, kPanelPalette)) {
        slot.editorHeight = kPaletteHeight + state.titleBarHeight;
        layout.paletteEditor = {0, slot.statusHeight, cx, slot.editorHeight};
    }
    slot.timeLineHeight = 0;
    if (Shows(slot, kPanelTimeLine)) {
        slot.timeLineHeight = kTimeLineHeight;
        layout.timeLine = {0, slot.statusHeight + slot.editorHeight, cx, kTimeLineHeight};
    }
    const int32_t bottom = slot.statusHeight + slot.editorHeight + slot.timeLineHeight;
    const bool blockListShown = Shows(slot, kPanelBlockList);
    if (blockListShown) {
        layout.blockList = {cx - slot.blockListWidth, bottom, slot.blockListWidth, cy - bottom};
    }
    layout.columnWidth = ShowsLeftColumn(slot) ? kColumnWidth : 0;
    // The column fills from the top down.
    int32_t top = cy;
    // Takes the next cell below the previous one and leaves no gap for a hidden panel. With cy =
    // 400 the magnifier starts at 310 and the mask at 280; without the magnifier the mask starts
    // at 370.
    const auto place = [&](PmRect& rect, uint32_t panel, int32_t height) {
        if (ShowsColumnPanel(slot, panel)) {
            top -= height;
            rect = {0, top, kColumnWidth, height};
        }
    };
    place(layout.magnifier, kPanelMagnifier, kLargeCell);
    place(layout.maskWindow, kPanelMask, kSmallCell);
    place(layout.rangeWindow, kPanelFrameRange, kSmallCell);
    place(layout.gridWindow, kPanelGrid, kSmallCell);
    place(layout.selectionWindow, kPanelSelection, kLargeCell);
    place(layout.toolsWindow, kPanelTools, kLargeCell);
    slot.canvasAreaHeight = cy - bottom;
    slot.canvasAreaWidth = cx - layout.columnWidth - (blockListShown ? slot.blockListWidth : 0);
    layout.canvasAreaWidth = slot.canvasAreaWidth;
    layout.canvasAreaHeight = slot.canvasAreaHeight;
    return layout;
}

} // namespace kv
