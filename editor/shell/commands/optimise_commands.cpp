// Tools > Optimise: the optimise dialog, whose optimised document replaces
// the animation as one change of the history, so that what the dialog
// showed is what Save writes and one undo gives the animation back.

#include "busy_state.h"
#include "change_step.h"
#include "document_commands.h"
#include "document_menus.h"
#include "document_replacement.h"
#include "document_window.h"
#include "error_report.h"
#include "main_window_state.h"
#include "optimise_dialog.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace doc_command;

bool HasFrames(const DocumentSlot& slot) {
    return slot.frameCount > 0;
}

void Optimise(DocumentSlot& slot, int) {
    slot.owner->hintNumber = MSG_HINT_OPTIMISE_DIALOG;
    std::optional<OptimisedDocument> optimised =
        RunOptimiseDialog(slot.clientWindow, *slot.document, slot.currentImage);
    if (!optimised || optimised->document == nullptr) {
        FocusBlockList(slot);
        return;
    }
    // The frame shown stays in view: the one at its place, or the last.
    size_t place = 0;
    for (const ImageBlock* image : Images(*slot.document)) {
        if (image == slot.currentImage) {
            break;
        }
        ++place;
    }
    uint32_t effects = 0;
    ErrorCode error = kErrNone;
    BeginBusy(slot);
    {
        ChangeStep step(slot.history, *slot.document);
        error = EditReplaceDocument(step, std::move(optimised->document));
        effects = step.Effects();
    }
    EndBusy(slot);
    if (error != kErrNone) {
        ReportError(slot.clientWindow, error);
    }
    ImageBlock* shown = nullptr;
    for (ImageBlock* image : Images(*slot.document)) {
        shown = image;
        if (place-- == 0) {
            break;
        }
    }
    ShowDocumentChange(slot, effects, shown);
    FocusBlockList(slot);
}

const DocumentCommand kOptimiseCommands[] = {
    {kOptimise, kOptimise, Optimise, HasFrames},
};

} // namespace

std::span<const DocumentCommand> OptimiseCommands() {
    return kOptimiseCommands;
}

} // namespace kv
