// The Tools menu's drawing tools and pen sizes: what the canvas paints with.

#include "document_commands.h"
#include "document_host.h"
#include "document_menus.h"
#include "document_window.h"
#include "option_windows.h"
#include "text_binding.h"

namespace kv {

namespace {

using namespace doc_command;

void ChooseDrawingTool(DocumentSlot& slot, int id) {
    ChooseTool(slot, id - kChooseToolBase);
}

// The menu's Selection item (key S) stands for the selection tool, the tools
// window's first cell; by its number it would be the cell that selects nothing.
void ChooseSelectionTool(DocumentSlot& slot, int) {
    ChooseTool(slot, kToolSelection);
}

void ChoosePenSize(DocumentSlot& slot, int id) {
    SetMenuItemChecked(*slot.menu, kPenSizeBase + slot.penSize, false);
    slot.penSize = id - kPenSizeBase;
    SetMenuItemChecked(*slot.menu, id, true);
    slot.flags |= kRepaintPending;
    if (slot.host != nullptr) {
        slot.host->FocusCanvas();
    }
}

bool InEditMode(const DocumentSlot& slot) {
    return (slot.flags & kEditMode) != 0;
}

const DocumentCommand kToolCommands[] = {
    {kChooseToolBase + kToolPencil, kChooseToolBase + kToolText, ChooseDrawingTool},
    {kChooseToolBase + kToolNone, kChooseToolBase + kToolNone, ChooseSelectionTool},
    {kChooseToolBase + kToolPicker, kChooseToolBase + kToolPicker, ChooseDrawingTool},
    {kPenSizeBase + 1, kPenSizeBase + 9, ChoosePenSize, InEditMode},
};

} // namespace

std::span<const DocumentCommand> ToolCommands() {
    return kToolCommands;
}

} // namespace kv
