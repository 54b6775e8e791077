// Reducing the document's colours: by tolerance and by count. Each dialog
// records its reduction as one change of the history.

#include "block_list.h"
#include "change_record.h"
#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"
#include "frame_window.h"
#include "reduce_by_count_dialog.h"
#include "reduce_by_tolerance_dialog.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace doc_command;

// What a reduction may touch: the palette and the pixels that used the
// colours merged away.
constexpr uint32_t kReductionEffects = kChangedPalette | kChangedPixels | kChangedBlockFields;

void Reduce(DocumentSlot& slot, int id) {
    QWidget* owner = slot.owner->frameWindow;
    int accepted = 0;
    if (id == kReduceByTolerance) {
        slot.owner->hintNumber = MSG_HINT_REDUCE_TOLERANCE;
        accepted = RunReduceByToleranceDialog(owner, slot);
    } else {
        slot.owner->hintNumber = MSG_HINT_REDUCE_COUNT;
        accepted = RunReduceByCountDialog(owner, slot);
    }
    if (accepted != 0) {
        slot.document->coloursStale = 1;
        ShowDocumentChange(slot, kReductionEffects);
    }
    FocusBlockList(slot);
}

const DocumentCommand kColourCommands[] = {
    {kReduceByTolerance, kReduceByCount, Reduce},
};

} // namespace

std::span<const DocumentCommand> ColourCommands() {
    return kColourCommands;
}

} // namespace kv
