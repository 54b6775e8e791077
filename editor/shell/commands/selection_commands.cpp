// The selection: select all, flips, copy and cut through the clipboard, the
// shift dialog, the rotation handle, and placing the clipboard's picture on
// the canvas. The canvas functions record every change in the history.

#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"
#include "main_window_state.h"
#include "rotation_handle.h"
#include "selection_clipboard.h"
#include "selection_pixels.h"
#include "shift_dialog.h"
#include "tivala_messages.h"
#include "window.h"

namespace kv {

namespace {

using namespace doc_command;

bool HasSelection(const DocumentSlot& slot) {
    return (slot.flags & kSelectionActive) != 0;
}

// Placing needs a picture on the clipboard and edit mode, and is refused while the mask is being
// edited or erased.
bool CanPasteInCanvas(const DocumentSlot& slot) {
    return (slot.flags & (kMaskEditing | kEraseMask)) == 0 &&
           (slot.flags & kClipboardHasBitmap) != 0 && (slot.flags & kEditMode) != 0;
}

// The extent is the canvas size itself, not the last pixel: a 320 by 200 canvas gives 320 and 200,
// not 319 and 199. Repaint and menu update are only marked as pending.
void SelectAll(DocumentSlot& slot, int) {
    slot.anchorX = 0;
    slot.anchorY = 0;
    slot.extentX = slot.document->canvasWidth;
    slot.extentY = slot.document->canvasHeight;
    slot.flags |= kSelectionActive | kRepaintPending | kMenuUpdatePending;
}

void RotationHandle(DocumentSlot& slot, int) {
    ToggleRotationHandle(slot);
}

void Flip(DocumentSlot& slot, int id) {
    // Indexed by distance from the first flip id, so the order here must follow the ids, and the
    // table's range must span no more than three of them.
    constexpr int kModes[] = {kFlipRows, kFlipColumns, kFlipBoth};
    FlipSelectedBox(slot, kModes[id - kFlipVertically]);
}

void CopySelected(DocumentSlot& slot, int) {
    CopySelection(slot);
}

void CutSelected(DocumentSlot& slot, int) {
    // Zero means the cut went through; on any other result the colours are not marked stale.
    if (CutSelection(slot) == 0) {
        slot.document->coloursStale = 1;
    }
}

void ShiftSelected(DocumentSlot& slot, int) {
    MainWindowState& state = *slot.owner;
    state.hintNumber = MSG_HINT_SHIFT_DIALOG;
    // The bit stays set for as long as the dialog call runs and is cleared alone afterwards,
    // leaving the other bits as they are. The callback holds the slot by reference and applies
    // each choice it is handed.
    state.messageBoxActive |= kMessageBoxOnScreen;
    RunShiftDialog(slot.clientWindow, slot, [&slot](const ShiftChoice& shift) {
        ShiftSelectedBox(slot, shift.direction, shift.pixels, shift.wrap);
    });
    state.messageBoxActive &= ~kMessageBoxOnScreen;
}

void PasteInCanvas(DocumentSlot& slot, int) {
    StartPastePlacement(slot);
}

// Select all carries no test because it needs no earlier selection. The handlers do not repeat the
// tests named here.
const DocumentCommand kSelectionCommands[] = {
    {kSelectAll, kSelectAll, SelectAll},
    {kRotationHandle, kRotationHandle, RotationHandle, HasSelection},
    {kFlipVertically, kFlipBothWays, Flip, HasSelection},
    {kCopySelection, kCopySelection, CopySelected, HasSelection},
    {kCutSelection, kCutSelection, CutSelected, HasSelection},
    {kShiftSelection, kShiftSelection, ShiftSelected, HasSelection},
    {kPasteInCanvas, kPasteInCanvas, PasteInCanvas, CanPasteInCanvas},
};

} // namespace

std::span<const DocumentCommand> SelectionCommands() {
    return kSelectionCommands;
}

} // namespace kv
