#include "dialog_table.h"

#include "layout_engine.h"

namespace kv {

void BuildDialogTemplates(const DialogTextLookup& texts) {
    std::vector<LayoutNode> nodes; // one work area serves every dialog
    for (DialogEntry& entry : DialogTable()) {
        entry.dialogTemplate =
            std::make_shared<const DialogTemplate>(LayoutDialog(entry, texts, nodes));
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
