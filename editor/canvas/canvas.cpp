/*
 * Builds the canvas frame with its view, and changes the zoom while keeping menu marks, mode
 * flags, scroll position and window layout in step. A zoom change writes the slot first and then
 * calls the host's LayOut, which comes back through FitCanvasToArea to work out the visible range
 * at the new zoom. ZoomFittingRoom and FitCanvasToArea subtract the same decorations, so both
 * judge the room alike.
 */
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
constexpr int kHighestZoom = 32;

// The decorations of the canvas frame, as the frame itself draws them.
struct Decorations {
    int32_t border; // on each side
    int32_t titleBar;
    int32_t vScroll;
    int32_t hScroll;
};

Decorations CanvasDecorations(const DocumentSlot& slot) {
    // A positive title bar height decides for all four sizes: they come either from the window
    // state or from the system metrics, never mixed.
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

void SetZoomLevel(DocumentSlot& slot, ZoomLevel level) {
    // SetZoom can ask for any whole number up to 32; one without a menu command falls back to 1:1
    // here.
    if (level.zoom != 0 && ZoomCommand(level) == 0) {
        level = ZoomLevel{1, 1};
    }
    // Stays off while zoom, mode and scroll bars are half changed, and is set again before the
    // host lays out.
    slot.flags &= ~kLayoutReady;
    if (slot.host != nullptr) {
        // The old mark goes while the slot still holds the old zoom, which ZoomOf reads. Clearing
        // before setting also keeps the mark when the level is unchanged.
        slot.host->SetMenuItemChecked(ZoomCommand(ZoomOf(slot)), false);
        slot.host->SetMenuItemChecked(ZoomCommand(level), true);
    }
    slot.zoom = level.zoom;
    slot.zoomOut = level.zoom == 0 ? 1 : level.zoomOut;
    if (level.zoom != 0) {
        slot.flags |= kEditMode;
    } else {
        slot.flags &= ~kEditMode;
    }
    ShowTopLeft(slot);
    if (slot.canvasFrame != nullptr) {
        slot.canvasFrame->setScrollBarsParked(level.zoom == 0);
    }
    slot.flags |= kRebuildPending | kLayoutReady;
    if (slot.host != nullptr) {
        slot.host->FitWindowToContents();
        slot.host->LayOut();
    }
}

void SetZoom(DocumentSlot& slot, int zoom) {
    // Clamped before narrowing to 16 bits, so 70000 gives 32 and not 4464.
    SetZoomLevel(slot, ZoomLevel{static_cast<int16_t>(std::clamp(zoom, 0, kHighestZoom)), 1});
}

void ZoomCanvasAround(DocumentSlot& slot, ZoomLevel level, int x, int y) {
    // Works only between two levels of edit mode; entering or leaving preview also needs the flag
    // and scroll bar changes of SetZoomLevel.
    if (slot.zoom == 0 || level.zoom == 0 || slot.document == nullptr ||
        slot.canvasView == nullptr || level == ZoomOf(slot)) {
        return;
    }
    // The pixel under the point, and how far the point is from the view's
    // left and top edges; the frame keeps its top-left corner when it is
    // laid out again.
    const int32_t fromBottom = slot.canvasView->height() - 1 - y;
    // Must be measured before slot.zoom changes, since PixelsFromPels uses the slot's zoom.
    const int32_t column = slot.firstColumn + PixelsFromPels(slot, x);
    const int32_t row = slot.firstRow + PixelsFromPels(slot, fromBottom);
    if (slot.host != nullptr) {
        slot.host->SetMenuItemChecked(ZoomCommand(ZoomOf(slot)), false);
        slot.host->SetMenuItemChecked(ZoomCommand(level), true);
    }
    slot.zoom = level.zoom;
    slot.zoomOut = level.zoomOut;
    slot.flags |= kRepaintPending;
    if (slot.host != nullptr) {
        slot.host->LayOut();
    }
    // The layout may have changed the view's height, so the distance from the bottom is taken
    // again.
    const int32_t newFromBottom = slot.canvasView->height() - 1 - y;
    // Scrolls by the gap between the wanted and the present origin. Example: column 50 lies at x =
    // 80 at 4x with firstColumn 30; at 8x that point is 10 pixels in, so the view moves 50 - 10 -
    // 30 = 10 columns.
    ScrollCanvasBy(slot, column - PixelsFromPels(slot, x) - slot.firstColumn,
                   row - PixelsFromPels(slot, newFromBottom) - slot.firstRow);
}

ZoomLevel ZoomFittingRoom(const DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight) {
    const std::span<const ZoomStep> steps = ZoomSteps();
    if (slot.document == nullptr) {
        return steps.front().level;
    }
    const Decorations d = CanvasDecorations(slot);
    const int64_t width = areaWidth - (2 * d.border + d.vScroll);
    const int64_t height = areaHeight - (2 * d.border + d.titleBar + d.hScroll);
    // Goes from the last step to the first, so the first fit is the largest zoom as long as the
    // steps ascend. Testing before the decrement ends the unsigned loop after index 0.
    for (size_t i = steps.size(); i-- > 0;) {
        const ZoomLevel level = steps[i].level;
        // Pels the whole image takes at this level, rounded up.
        const auto pels = [&](uint32_t pixels) {
            // At 1:2, 101 pixels take (101 + 1) / 2 = 51 pels.
            return (int64_t(pixels) * level.zoom + level.zoomOut - 1) / level.zoomOut;
        };
        if (pels(slot.document->canvasWidth) <= width &&
            pels(slot.document->canvasHeight) <= height) {
            return level;
        }
    }
    return steps.front().level;
}

CanvasAreaSize FitCanvasToArea(DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight) {
    slot.canvasRoomWidth = areaWidth;
    slot.canvasRoomHeight = areaHeight;
    if (slot.zoom < 1 || slot.document == nullptr) {
        return {areaWidth, areaHeight};
    }
    const Decorations d = CanvasDecorations(slot);
    // The frame draws its border on every side: the view gets what is left.
    const int32_t extraWidth = 2 * d.border + d.vScroll;
    const int32_t extraHeight = 2 * d.border + d.titleBar + d.hScroll;
    // An area smaller than the decorations gives 0, not a negative size. This call must come
    // before the return below, which reads the range it leaves in the slot.
    SetVisibleRange(slot, std::max(areaWidth - extraWidth, 0),
                    std::max(areaHeight - extraHeight, 0));
    // The view holds the visible pixels exactly; below 1x the last pel may
    // show a block cut by the image's edge.
    const auto pels = [&](int32_t pixels) {
        return PelsFromPixels(slot, pixels + std::max<int32_t>(slot.zoomOut, 1) - 1);
    };
    return {pels(slot.endColumn - slot.firstColumn) + extraWidth,
            pels(slot.endRow - slot.firstRow) + extraHeight};
}

} // namespace kv
