/*
 * Builds the text under a document window from the slot's state, with one form for editing and one
 * for preview. In edit mode the mask text, range text, pointer position and save size are joined
 * into one line, and the corners are added when a shape, a move or a selection makes them useful.
 */
#include "status_line.h"

#include "frame_range.h"
#include "message_catalogue.h"
#include "settings_block.h"
#include "text_binding.h"
#include "tivala_messages.h"
#include "window.h"

namespace kv {

namespace {

// The first match wins: editing the mask hides erasing, and erasing hides a mask that is merely
// active.
const char* ModeText(uint32_t flags) {
    if (flags & kMaskEditing) {
        return MessageText(MSG_STATUS_MASK_EDITING);
    }
    if (flags & kEraseMask) {
        return MessageText(MSG_STATUS_MASK_ERASING);
    }
    if (flags & kMaskActive) {
        return MessageText(MSG_STATUS_MASK_ON);
    }
    return "";
}

// The range is left blank while the mask is edited or erased. A value outside the three named
// ranges reads as the current frame.
const char* RangeText(uint32_t flags, uint8_t frameRange) {
    if (flags & (kMaskEditing | kEraseMask)) {
        return "";
    }
    switch (frameRange) {
    case kRangeAll:
        return MessageText(MSG_STATUS_RANGE_ALL);
    case kRangePreceding:
        return MessageText(MSG_STATUS_RANGE_PRECEDING);
    case kRangeFollowing:
        return MessageText(MSG_STATUS_RANGE_FOLLOWING);
    default:
        return MessageText(MSG_STATUS_RANGE_CURRENT);
    }
}

// Move mode, or a shape kind with bit 2 or 4 (line, polygon, ellipse, text,
// selection): the shape's corners are worth showing.
constexpr uint32_t kShapeStatusBits = 0x26;

} // namespace

void UpdateStatusLine(DocumentSlot& slot) {
    // Cleared before the early return, so the request is used up even when no text can be written.
    slot.flags &= ~kStatusPending;
    if (slot.zoom == 0 || slot.statusText == nullptr) {
        return;
    }
    const char* mode = ModeText(slot.flags);
    const char* range = RangeText(slot.flags, slot.frameRange);
    // The size a save would write follows, once it has been measured.
    const std::string saveSize = slot.saveSizeText.empty() ? "" : "   " + slot.saveSizeText;
    if ((slot.trackState & kShapeStatusBits) != 0 || (slot.flags & kSelectionActive)) {
        // The second corner is anchor plus extent: anchor 10:20 with extent 5*8 shows 15:28, then
        // 5*8 in the brackets.
        SetWindowTextF(slot.statusText, "%s %s %3d:%3d (%3d:%3d,%3d:%3d) [%3d*%3d]%s", mode, range,
                       slot.cursorX, slot.cursorY, slot.anchorX, slot.anchorY,
                       slot.anchorX + slot.extentX, slot.anchorY + slot.extentY, slot.extentX,
                       slot.extentY, saveSize.c_str());
    } else {
        SetWindowTextF(slot.statusText, "%s %s %3d/%d%s", mode, range, slot.cursorX, slot.cursorY,
                       saveSize.c_str());
    }
    if ((slot.panelFlags & kPanelMagnifier) && slot.magnifierWindow != nullptr) {
        slot.magnifierWindow->update();
    }
}

void ShowPreviewStatus(DocumentSlot& slot) {
    if (slot.statusText != nullptr) {
        // currentFrame counts from 0, so the first of 12 frames reads 1/12.
        SetWindowTextF(slot.statusText, "%d/%d %d:%d", slot.currentFrame + 1, slot.frameCount,
                       slot.previewWidth, slot.previewHeight);
    }
}

} // namespace kv
