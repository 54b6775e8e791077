/*
 * Does the canvas's deferred work in one place, on a timer that is stopped and started again
 * around each tick. Other code leaves pending bits in the slot's flags, and CanvasTick turns them
 * into a display rebuild or refresh, repaints, menu states and a status line. While the animation
 * plays, a tick advances the frame instead and the menu and clipboard work waits. The clipboard
 * countdown is the one piece of state shared between slots.
 */
#include "canvas_timer.h"

#include "command_ids.h"
#include "display_bitmap.h"
#include "document_host.h"
#include "settings_block.h"
#include "status_line.h"
#include "system_services.h"
#include "window.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// Shared by every canvas, like the one clipboard they poll.
int clipboardCountdown = kClipboardPollTicks;

// The commands that need a selection, in the order they are updated.
constexpr std::array<int, 9> kSelectionCommands = {
    doc_command::kCutSelection,        doc_command::kCopySelection,
    doc_command::kFlipBothWays,        doc_command::kFlipHorizontally,
    doc_command::kFlipVertically,      doc_command::kShiftSelection,
    doc_command::kSelectionNoCommand2, doc_command::kSelectionNoCommand1,
    doc_command::kRotationHandle};
constexpr int kPasteCommand = doc_command::kPasteInCanvas;

void PollClipboard(DocumentSlot& slot) {
    // Ticks of every canvas in edit mode lower the same count, so the look falls to whichever slot
    // brings it to 0, and that slot's flag and menu item are the ones updated.
    if (--clipboardCountdown > 0) {
        return;
    }
    clipboardCountdown = kClipboardPollTicks;
    const bool bitmap = Services().clipboardHasBitmap();
    if (bitmap) {
        slot.flags |= kClipboardHasBitmap;
    } else {
        slot.flags &= ~kClipboardHasBitmap;
    }
    if (slot.host != nullptr) {
        slot.host->SetMenuItemEnabled(kPasteCommand, bitmap);
    }
}

void Invalidate(Window* window) {
    if (window != nullptr) {
        window->update();
    }
}

} // namespace

void StartCanvasTimer(DocumentSlot& slot, int milliseconds) {
    if (slot.canvasView != nullptr) {
        slot.canvasView->startTimer(kCanvasTimer, milliseconds);
    }
}

void StopCanvasTimer(DocumentSlot& slot) {
    if (slot.canvasView != nullptr) {
        slot.canvasView->stopTimer(kCanvasTimer);
    }
}

bool CanvasTimerRunning(const DocumentSlot& slot) {
    return slot.canvasView != nullptr && slot.canvasView->timerRunning(kCanvasTimer);
}

void CanvasTick(DocumentSlot& slot) {
    // Stopped first, so that the next period is counted from the end of the work. The early return
    // below leaves the pending bits set for a later tick.
    StopCanvasTimer(slot);
    if ((slot.flags & kBusy) || slot.free != 0) {
        return;
    }
    if (slot.flags & kPlaying) {
        ++slot.currentFrame;
        // With 5 frames, frame 4 is followed by 0.
        if (slot.currentFrame >= slot.frameCount) {
            slot.currentFrame = 0;
        }
        RebuildDisplay(slot);
        Invalidate(slot.canvasView);
        UpdateStatusLine(slot);
    } else {
        if (slot.zoom != 0) {
            PollClipboard(slot);
        }
        if (slot.flags & kMenuUpdatePending) {
            slot.flags &= ~kMenuUpdatePending;
            const bool selection = (slot.flags & kSelectionActive) != 0;
            for (int id : kSelectionCommands) {
                if (slot.host != nullptr) {
                    slot.host->SetMenuItemEnabled(id, selection);
                }
            }
        }
        if (slot.flags & (kRebuildPending | kRefreshPending | kRepaintPending)) {
            // A rebuild takes the place of a refresh when both are asked for.
            if (slot.flags & kRebuildPending) {
                RebuildDisplay(slot);
            } else if (slot.flags & kRefreshPending) {
                RefreshDisplay(slot);
            }
            Invalidate(slot.canvasView);
            if ((slot.panelFlags & kPanelPalette) && slot.document != nullptr &&
                slot.document->coloursStale != 0) {
                Invalidate(slot.editorView);
            }
        }
        if (slot.flags & kStatusPending) {
            UpdateStatusLine(slot);
        }
    }
    // Cleared in both branches, since the rebuild for a playing frame also serves these requests.
    // The menu bit is not among them and stays set until a tick without playback.
    slot.flags &= ~(kRebuildPending | kRefreshPending | kRepaintPending);
    // Worked out after the tick's work, from the flags and delay as they stand then. A frameDelay
    // of 7 gives 70 ms, and 0 is raised to 10 ms.
    const int period = (slot.flags & kPlaying)
                           ? std::max(10 * slot.frameDelay, kShortestFramePeriod)
                           : kCanvasTickPeriod;
    StartCanvasTimer(slot, period);
}

} // namespace kv
