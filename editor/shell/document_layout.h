#pragma once
// The geometry of a document window: the smallest frame its panels need,
// the frame fitted around the zoomed image, and where each panel of the
// client goes. Rectangles count from the bottom-left corner (of the screen
// for the frame, of the client for the panels); the arithmetic works on the
// slot and the screen metrics only, so that it is the same on every display.

#include "document_slot.h"
#include "pm_rect.h"

#include <cstdint>

namespace kv {

// Sizes of the panels.
constexpr int32_t kColumnWidth = 90;  // the left column of tool windows
constexpr int32_t kLargeCell = 90;    // tools, magnifier, selection windows
constexpr int32_t kSmallCell = 30;    // mask, grid, range windows
constexpr int32_t kStatusHeight = 14; // the status line
constexpr int32_t kTimeLineHeight = 110;
constexpr int32_t kPaletteHeight = 48; // plus a title bar
constexpr int32_t kSmallestArea = 100; // the canvas area's least width and height

// The panel bits of the left column.
constexpr uint32_t kLeftColumnPanels = 0x3C1;

// Sets minWidth and minHeight; returns the height the left column takes.
int32_t ComputeMinimumSize(DocumentSlot& slot);

// The frame rectangle that holds the zoomed image and the panels, centred on
// the screen; sets windowX .. windowHeight (and the preview size in preview
// mode).
PmRect FittedFrameRectangle(DocumentSlot& slot);

// The frame rectangle after growing (or shrinking) the current one by the
// given amounts, to the left and downward, within the screen and no smaller
// than the panels need.
PmRect ResizedFrameRectangle(DocumentSlot& slot, PmRect current, int32_t widthChange,
                             int32_t heightChange);

// Where the panels of a cx x cy client go; a panel not shown gets an empty
// rectangle. The canvas area is what is left for the canvas frame before the
// canvas fits it to whole zoomed pixels.
struct ClientLayout {
    PmRect statusText;
    PmRect paletteEditor;
    PmRect timeLine;
    PmRect blockList;
    PmRect magnifier;
    PmRect maskWindow;
    PmRect rangeWindow;
    PmRect gridWindow;
    PmRect selectionWindow;
    PmRect toolsWindow;
    int32_t columnWidth;
    int32_t canvasAreaWidth;
    int32_t canvasAreaHeight;
};

// Also sets statusHeight, editorHeight, timeLineHeight, canvasAreaWidth and
// canvasAreaHeight.
ClientLayout ComputeClientLayout(DocumentSlot& slot, int32_t cx, int32_t cy);

// True when the window shows the left column of tool windows.
bool ShowsLeftColumn(const DocumentSlot& slot);

} // namespace kv
