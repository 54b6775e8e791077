// Undo and redo: every change of the document is a step of its history.

#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"

namespace kv {

namespace {

using namespace doc_command;

void Undo(DocumentSlot& slot, int) {
    if (const uint32_t effects = slot.history.Undo(*slot.document); effects != 0) {
        ShowDocumentChange(slot, effects);
    }
}

void Redo(DocumentSlot& slot, int) {
    if (const uint32_t effects = slot.history.Redo(*slot.document); effects != 0) {
        ShowDocumentChange(slot, effects);
    }
}

bool CanUndo(const DocumentSlot& slot) {
    return slot.history.CanUndo();
}

bool CanRedo(const DocumentSlot& slot) {
    return slot.history.CanRedo();
}

const DocumentCommand kHistoryCommands[] = {
    {kUndo, kUndo, Undo, CanUndo},
    {kRedo, kRedo, Redo, CanRedo},
};

} // namespace

std::span<const DocumentCommand> HistoryCommands() {
    return kHistoryCommands;
}

} // namespace kv
