/*
 * Builds entries for a dialog table supplied by the caller, lays them out in table order and finds
 * the finished templates by id. LayOutDialogs must run before FindDialogTemplate can return a
 * template.
 */
#include "dialog_entry.h"

#include "error_codes.h"
#include "layout_engine.h"

#include <new>

namespace kv {

DialogEntry MakeDialogEntry(int32_t id, uint32_t frameFlags, int16_t title,
                            LayoutScript description) {
    DialogEntry entry;
    entry.id = id;
    entry.frameStyle = dialog_style::kVisible;
    entry.frameFlags = frameFlags;
    entry.title = title;
    entry.description = description;
    return entry;
}

ErrorCode LayOutDialogs(std::span<DialogEntry> table, const DialogTextLookup& texts) {
    try {
        std::vector<LayoutNode> nodes; // one work area serves every dialog
        for (DialogEntry& entry : table) {
            entry.dialogTemplate =
                std::make_shared<const DialogTemplate>(LayoutDialog(entry, texts, nodes));
        }
    } catch (const std::bad_alloc&) {
        // Failures are error codes here; the dialogs not laid out have no template.
        return kErrMemory;
    }
    return kErrNone;
}

const DialogTemplate* FindDialogTemplate(std::span<const DialogEntry> table, int dialogId) {
    for (const DialogEntry& entry : table) {
        if (entry.id == dialogId) {
            // The entry keeps ownership. Laying out the table again replaces its template, so a
            // pointer from an earlier call is then valid only if another shared_ptr still holds
            // the old one.
            return entry.dialogTemplate.get();
        }
    }
    return nullptr;
}

} // namespace kv
