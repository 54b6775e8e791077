/*
 * Turns the selection by means of an arm that the pointer swings around a pivot.
 * ToggleRotationHandle sets the pivot and a horizontal arm, TrackRotationHandle keeps the arm
 * pointing at the pointer, and ReleaseRotationHandle rotates the pixels. The three share the
 * pivot, the arm and kTrackRotation in the slot, so the toggle has to come first.
 */
#include "rotation_handle.h"

#include "busy_state.h"
#include "change_step.h"
#include "document_edits.h"
#include "document_host.h"
#include "error_report.h"
#include "main_window_state.h"
#include "tivala_messages.h"

#include <cmath>

namespace kv {

void ToggleRotationHandle(DocumentSlot& slot) {
    if (!(slot.flags & kSelectionActive))
        return;
    slot.pivotX = slot.anchorX + slot.extentX / 2;
    slot.pivotY = slot.anchorY + slot.extentY / 2;
    const double diagonal =
        std::sqrt(double(slot.extentX) * slot.extentX + double(slot.extentY) * slot.extentY);
    // Half the diagonal, rounded down: a selection of 30 x 40 gives an arm of 25.
    slot.armLength = int32_t(std::floor(diagonal * 0.5));
    slot.armX = slot.armLength;
    slot.armY = 0;
    // Flips the rotation bit and clears every other tracking bit.
    slot.trackState = (slot.trackState & kTrackRotation) ^ kTrackRotation;
    MovePointerToPixel(slot, slot.pivotX + slot.armLength, slot.pivotY);
    slot.flags |= kRepaintPending;
}

void TrackRotationHandle(DocumentSlot& slot, CanvasPoint pixel) {
    if (slot.owner != nullptr)
        slot.owner->hintNumber = MSG_HINT_ROTATE_HANDLE;
    const int64_t dx = int64_t(pixel.x) - slot.pivotX;
    const int64_t dy = int64_t(pixel.y) - slot.pivotY;
    // The pointer is already at the arm's end, where this function itself puts it, so there is
    // nothing to redraw.
    if (dx == slot.armX && dy == slot.armY)
        return;
    const auto length = int64_t(std::sqrt(double(dx * dx + dy * dy)));
    // On the pivot there is no direction, and the divisions below would divide by zero.
    if (length == 0)
        return;
    // Scales the offset to the arm's length: with an arm of 25, an offset of (30, 40) has length
    // 50 and becomes (15, 20).
    slot.armX = int32_t(dx * slot.armLength / length);
    slot.armY = int32_t(dy * slot.armLength / length);
    MovePointerToPixel(slot, slot.pivotX + slot.armX, slot.pivotY + slot.armY);
    slot.flags |= kRepaintPending;
}

int ReleaseRotationHandle(DocumentSlot& slot, QWidget* owner) {
    slot.trackState &= ~uint32_t(kTrackRotation);
    slot.flags |= kRepaintPending;
    if (slot.document == nullptr || slot.currentImage == nullptr)
        return 0;
    BeginBusy(slot);
    ErrorCode result;
    {
        ChangeStep step(slot.history, *slot.document);
        // The arm is passed as an offset from the pivot, not as a point of the image.
        result = EditRotateRegion(
            step, slot.currentImage, slot.frameRange,
            ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY),
            PixelPoint{slot.pivotX, slot.pivotY}, PixelPoint{slot.armX, slot.armY});
    }
    EndBusy(slot);
    slot.flags |= kRefreshPending;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
    // An error is reported only after the busy state has ended and the host has been told.
    if (result != 0)
        return ReportError(owner, result);
    return 0;
}

} // namespace kv
