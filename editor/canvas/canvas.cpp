#include "canvas.h"

#include "canvas_scrolling.h"
#include "canvas_view.h"
#include "document_host.h"
#include "font_name.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "main_window_state.h"
#include "system_metrics.h"

#include <algorithm>

namespace kv {

namespace {

constexpr uint32_t kCanvasFrameFlags = frame::kTitleBar | frame::kVertScroll | frame::kHorzScroll |
                                       frame::kBorder | frame::kNoByteAlign | frame::kIcon;
constexpr int kFirstScaleCommand = 51; // 51 + zoom is the scale item
constexpr int kHighestZoom = 4;

// The decorations of the canvas frame, as the frame itself draws them.
struct Decorations {
    int32_t border; // on each side
    int32_t titleBar;
    int32_t vScroll;
    int32_t hScroll;
};

Decorations CanvasDecorations(const DocumentSlot& slot) {
    if (const MainWindowState* state = slot.owner; state != nullptr && state->titleBarHeight > 0) {
        return {state->borderWidth, state->titleBarHeight, state->vScrollWidth,
                state->hScrollHeight};
    }
    const SystemMetrics& metrics = CurrentSystemMetrics();
    return {metrics.borderWidth, metrics.titleBarHeight, metrics.vScrollWidth,
            metrics.hScrollHeight};
}

} // namespace

Window* CreateCanvas(DocumentSlot& slot, QWidget* parent) {
    auto* frame = new FrameWindow(kCanvasFrameFlags, parent, "Frame");
    frame->setFont(FontFromNameSize(QStringLiteral("8.Helv")));
    frame->raise();
    slot.canvasFrame = frame;
    slot.vertScroll = frame->verticalScrollBar();
    slot.horzScroll = frame->horizontalScrollBar();
    auto* view = new CanvasView(&slot, frame);
    slot.canvasView = view;
    frame->setClient(view);
    return view;
}

void SetZoom(DocumentSlot& slot, int zoom) {
    zoom = std::clamp(zoom, 0, kHighestZoom);
    slot.flags &= ~kLayoutReady;
    if (slot.host != nullptr) {
        slot.host->SetMenuItemChecked(kFirstScaleCommand + slot.zoom, false);
        slot.host->SetMenuItemChecked(kFirstScaleCommand + zoom, true);
    }
    slot.zoom = static_cast<int16_t>(zoom);
    if (zoom >= 1) {
        slot.flags |= kEditMode;
    } else {
        slot.flags &= ~kEditMode;
    }
    if (slot.canvasFrame != nullptr) {
        slot.canvasFrame->setScrollBarsParked(zoom == 0);
    }
    slot.flags |= kRebuildPending | kLayoutReady;
    if (slot.host != nullptr) {
        slot.host->FitWindowToContents();
        slot.host->LayOut();
    }
}

CanvasAreaSize FitCanvasToArea(DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight) {
    if (slot.zoom < 1 || slot.document == nullptr) {
        return {areaWidth, areaHeight};
    }
    const Decorations d = CanvasDecorations(slot);
    const int32_t z = slot.zoom;
    const int32_t imageWidth = static_cast<int32_t>(slot.document->canvasWidth);
    const int32_t imageHeight = static_cast<int32_t>(slot.document->canvasHeight);
    // The frame draws its border on every side: the view gets what is left.
    const int32_t extraWidth = 2 * d.border + d.vScroll;
    const int32_t extraHeight = 2 * d.border + d.titleBar + d.hScroll;
    int32_t available = std::max(areaWidth - extraWidth, 0);
    int32_t availableHeight = std::max(areaHeight - extraHeight, 0);
    if (imageWidth < available / z) {
        available = imageWidth * z;
    }
    if (imageHeight < availableHeight / z) {
        availableHeight = imageHeight * z;
    }
    const int32_t columns = available / z;
    const int32_t rows = availableHeight / z;
    slot.firstColumn = 0;
    slot.firstRow = 0;
    slot.endColumn = columns;
    slot.endRow = rows;
    slot.horzScrollMax = imageWidth - columns;
    slot.vertScrollMax = imageHeight - rows;
    slot.pageStepX = (columns * z / 2) / z;
    slot.pageStepY = (rows * z / 2) / z;
    slot.lineStepX = 1;
    slot.lineStepY = 1;
    SetCanvasScrollBars(slot);
    if (slot.horzScroll != nullptr) {
        slot.horzScroll->setThumbSize(columns, imageWidth);
    }
    if (slot.vertScroll != nullptr) {
        slot.vertScroll->setThumbSize(rows, imageHeight);
    }
    return {columns * z + extraWidth, rows * z + extraHeight};
}

} // namespace kv
