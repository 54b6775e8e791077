/*
 * Looks up a laid-out template by id and runs it modally, treating a missing template as a
 * cancelled dialog.
 */
#include "dialog_choice.h"

#include "dialog_table.h"

namespace kv {

int RunTableDialog(int dialogId, QWidget* owner, DialogProcedure& procedure) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
    if (dialogTemplate == nullptr) {
        return kDidCancel;
    }
    return RunDialog(*dialogTemplate, owner, procedure);
}

} // namespace kv
