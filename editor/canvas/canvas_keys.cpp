/*
 * Turns keys on the canvas into scrolling, cancelling, document commands or a new preview size.
 * The slot's zoom picks the mode: at 0 a press changes the preview size and a release is not used.
 * In edit mode the arrow and page keys act on press, the clipboard keys and digits on release, and
 * Escape on both.
 */
#include "canvas_keys.h"

#include "canvas_scrolling.h"
#include "command_ids.h"
#include "document_host.h"
#include "main_window_state.h"
#include "notifications.h"
#include "system_metrics.h"
#include "window.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kPasteCommand = doc_command::kPasteInCanvas;
constexpr int kCopyCommand = doc_command::kCopySelection;
constexpr int kCutCommand = doc_command::kCutSelection;
constexpr int kFirstPenSizeCommand = doc_command::kPenSizeBase + 1; // pen size 1
constexpr int32_t kSmallestPreview = 4;
constexpr int32_t kShiftPreviewStep = 8;
constexpr int32_t kPreviewGrowth = 8; // the window grows this much where the preview outgrows it

// Drops the shape or selection by zeroing its extents and tracking state, and goes back to the
// chosen tool. Nothing is painted here; the pending flags ask for it. Escape runs this on press
// and again on release, where the second run normally just repeats the request.
void Cancel(DocumentSlot& slot) {
    slot.extentX = 0;
    slot.extentY = 0;
    slot.trackState = 0;
    slot.flags &= ~kSelectionActive;
    slot.tool = slot.chosenTool;
    slot.flags |= kRefreshPending | kMenuUpdatePending;
}

void SendCommand(DocumentSlot& slot, int id) {
    if (slot.host != nullptr) {
        slot.host->Command(id);
    }
}

bool EditKeyPressed(DocumentSlot& slot, int key, bool shift) {
    switch (key) {
    case Qt::Key_Escape:
        Cancel(slot);
        return true;
    case Qt::Key_Left:
        // The second argument is false for scrolling sideways and true for up and down.
        ScrollCanvas(slot, false, shift ? scroll::kPageUp : scroll::kLineUp, 0);
        return true;
    case Qt::Key_Right:
        ScrollCanvas(slot, false, shift ? scroll::kPageDown : scroll::kLineDown, 0);
        return true;
    case Qt::Key_Up:
        ScrollCanvas(slot, true, shift ? scroll::kPageUp : scroll::kLineUp, 0);
        return true;
    case Qt::Key_Down:
        ScrollCanvas(slot, true, shift ? scroll::kPageDown : scroll::kLineDown, 0);
        return true;
    case Qt::Key_PageUp:
        ScrollCanvas(slot, true, scroll::kPageUp, 0);
        return true;
    case Qt::Key_PageDown:
        ScrollCanvas(slot, true, scroll::kPageDown, 0);
        return true;
    default:
        return false;
    }
}

struct ScreenSize {
    int32_t width;
    int32_t height;
};

ScreenSize Screen(const DocumentSlot& slot) {
    // A positive width decides for both sizes, so they come from the same source.
    if (slot.owner != nullptr && slot.owner->screenWidth > 0) {
        return {slot.owner->screenWidth, slot.owner->screenHeight};
    }
    const SystemMetrics& metrics = CurrentSystemMetrics();
    return {metrics.screenWidth, metrics.screenHeight};
}

// Left and Right change the width, Up and Down the height; the page keys add the same number of
// pels to both, so the proportions shift a little.
bool PreviewKeyPressed(DocumentSlot& slot, int key, bool shift) {
    const int32_t step = shift ? kShiftPreviewStep : 1;
    int32_t dw = 0;
    int32_t dh = 0;
    switch (key) {
    case Qt::Key_Left:
        dw = -step;
        break;
    case Qt::Key_Right:
        dw = step;
        break;
    case Qt::Key_Down:
        dh = -step;
        break;
    case Qt::Key_Up:
        dh = step;
        break;
    case Qt::Key_PageDown:
        dw = dh = -step;
        break;
    case Qt::Key_PageUp:
        dw = dh = step;
        break;
    default:
        return false;
    }
    const ScreenSize screen = Screen(slot);
    // The upper bound is raised to at least kSmallestPreview because std::clamp needs ordered
    // bounds. Shift+Left at width 10 gives 2, which is raised to 4.
    slot.previewWidth = std::clamp(slot.previewWidth + dw, kSmallestPreview,
                                   std::max(screen.width, kSmallestPreview));
    slot.previewHeight = std::clamp(slot.previewHeight + dh, kSmallestPreview,
                                    std::max(screen.height, kSmallestPreview));
    // The new size is already stored and counts at the next paint, even without a view.
    if (slot.canvasView == nullptr) {
        return true;
    }
    const bool wider = slot.previewWidth > slot.canvasView->width();
    const bool taller = slot.previewHeight > slot.canvasView->height();
    // The window grows only in the direction that is too small. The growth equals the Shift step,
    // so one resize can make up for the largest single step: 200 to 208 asks for 8 more.
    if ((wider || taller) && slot.host != nullptr) {
        slot.host->ResizeBy(wider ? kPreviewGrowth : 0, taller ? kPreviewGrowth : 0);
    } else {
        slot.canvasView->update();
    }
    return true;
}

} // namespace

bool CanvasKeyPressed(DocumentSlot& slot, int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (slot.zoom == 0) {
        return PreviewKeyPressed(slot, key, shift);
    }
    return EditKeyPressed(slot, key, shift);
}

bool CanvasKeyReleased(DocumentSlot& slot, int key, Qt::KeyboardModifiers modifiers) {
    if (slot.zoom == 0) {
        return false;
    }
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Escape) {
        Cancel(slot);
        return true;
    }
    // Shift is tested before Ctrl, so Insert with both pastes.
    if (key == Qt::Key_Insert && shift) {
        SendCommand(slot, kPasteCommand);
        return true;
    }
    if (key == Qt::Key_Delete && shift) {
        // Without a selection nothing is sent, but the key still counts as used.
        if (slot.flags & kSelectionActive) {
            SendCommand(slot, kCutCommand);
        }
        return true;
    }
    if (key == Qt::Key_Insert && ctrl) {
        if (slot.flags & kSelectionActive) {
            SendCommand(slot, kCopyCommand);
        }
        return true;
    }
    // Key 4 sends kPenSizeBase + 1 + 3, the command for pen size 4. Digits with Ctrl or Alt are
    // left to the caller.
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && !ctrl && !(modifiers & Qt::AltModifier)) {
        SendCommand(slot, kFirstPenSizeCommand + (key - Qt::Key_1));
        return true;
    }
    return false;
}

} // namespace kv
