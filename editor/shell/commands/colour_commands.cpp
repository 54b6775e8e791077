// Reducing the document's colours: by tolerance and by count. The dialog
// answers with the user's choice; the command applies it as one change of
// the history.

#include "block_list.h"
#include "change_record.h"
#include "change_step.h"
#include "document_commands.h"
#include "document_edits.h"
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
    GifDocument& doc = *slot.document;
    bool reduced = false;
    if (id == kReduceByTolerance) {
        slot.owner->hintNumber = MSG_HINT_REDUCE_TOLERANCE;
        if (const auto masks = RunReduceByToleranceDialog(owner, doc)) {
            ChangeStep step(slot.history, doc);
            EditReduceByTolerance(step, masks->redMask, masks->greenMask, masks->blueMask);
            reduced = true;
        }
    } else {
        slot.owner->hintNumber = MSG_HINT_REDUCE_COUNT;
        if (const auto count = RunReduceByCountDialog(owner, doc)) {
            ChangeStep step(slot.history, doc);
            EditReduceByCount(step, count->minimumCount);
            reduced = true;
        }
    }
    if (reduced) {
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
