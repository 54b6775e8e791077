// The range of frames a painting operation writes: the current frame only, or
// the current frame with those after it (the range window shows the choice).

#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"
#include "text_binding.h"
#include "window.h"

namespace kv {

namespace {

using namespace doc_command;

void ChooseRange(DocumentSlot& slot, int id) {
    SetMenuItemChecked(*slot.menu, kRangeBase + slot.frameRange, false);
    slot.frameRange = static_cast<uint8_t>(id - kRangeBase);
    if (slot.rangeWindow != nullptr) {
        slot.rangeWindow->update();
    }
    SetMenuItemChecked(*slot.menu, id, true);
}

const DocumentCommand kRangeCommands[] = {
    {kRangeBase, kRangeLast, ChooseRange},
};

} // namespace

std::span<const DocumentCommand> RangeCommands() {
    return kRangeCommands;
}

} // namespace kv
