// The mask: protected pixels and colours that painting leaves alone, switched
// on, edited and cleared from the Tools menu and the mask window.

#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"
#include "window.h"

namespace kv {

namespace {

using namespace doc_command;

constexpr uint32_t kMaskStates = kMaskActive | kMaskEditing | kEraseMask;

void ShowMaskState(DocumentSlot& slot) {
    UpdateDocumentMenuAndRebuild(slot);
    if (slot.maskWindow != nullptr) {
        slot.maskWindow->update();
    }
}

void SwitchMask(DocumentSlot& slot, int) {
    const bool wasActive = (slot.flags & kMaskActive) != 0;
    slot.flags &= ~kMaskStates;
    if (!wasActive) {
        slot.flags |= kMaskActive;
    }
    ShowMaskState(slot);
}

// Leaving mask editing keeps the mask in force.
void SwitchMaskEditing(DocumentSlot& slot, int) {
    const bool wasEditing = (slot.flags & kMaskEditing) != 0;
    slot.flags &= ~kMaskStates;
    slot.flags |= wasEditing ? kMaskActive : kMaskEditing;
    ShowMaskState(slot);
}

void ClearMask(DocumentSlot& slot, int) {
    ClearMasks(slot);
}

const DocumentCommand kMaskCommands[] = {
    {kMaskSwitch, kMaskSwitch, SwitchMask},
    {kMaskEdit, kMaskEdit, SwitchMaskEditing},
    {kMaskClear, kMaskClear, ClearMask},
};

} // namespace

std::span<const DocumentCommand> MaskCommands() {
    return kMaskCommands;
}

} // namespace kv
