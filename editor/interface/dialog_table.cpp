#include "dialog_table.h"

#include "last_error.h"
#include "layout_engine.h"

#include <new>

namespace kv {

void BuildDialogTemplates(const DialogTextLookup& texts) {
    try {
        std::vector<LayoutNode> nodes; // one work area serves every dialog
        for (DialogEntry& entry : DialogTable()) {
            entry.dialogTemplate =
                std::make_shared<const DialogTemplate>(LayoutDialog(entry, texts, nodes));
        }
    } catch (const std::bad_alloc&) {
        // Failures are error codes here; the dialogs not laid out have no template.
        LastError = kErrMemory;
    }
}

const DialogTemplate* FindDialogTemplate(int dialogId) {
    for (const DialogEntry& entry : DialogTable()) {
        if (entry.id == dialogId) {
            return entry.dialogTemplate.get();
        }
    }
    return nullptr;
}

} // namespace kv
