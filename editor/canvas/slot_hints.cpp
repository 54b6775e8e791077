/*
 * Writes hint numbers into the state of the slot's owner; a slot without an owner publishes
 * nothing.
 */
#include "slot_hints.h"

#include "main_window_state.h"

namespace kv {

void PublishHint(DocumentSlot& slot, int hint) {
    if (slot.owner == nullptr || (slot.flags & kDocumentActive) == 0 ||
        (slot.owner->hintsOn & kPanelHints) == 0)
        return;
    slot.owner->hintNumber = hint;
}

void PublishDialogHint(DocumentSlot& slot, int hint) {
    if (slot.owner != nullptr)
        slot.owner->hintNumber = hint;
}

} // namespace kv
