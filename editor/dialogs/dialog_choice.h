#pragma once
// Running a dialog of the table: what every dialog's Run function does
// around its procedure (find the template laid out at start-up, run the
// modal loop, read the result). Dialogs that edit something answer with what
// the user chose and apply nothing: whoever asked applies the choice.

#include "dialog_runtime.h"

#include <optional>
#include <utility>

class QWidget;

namespace kv {

// Runs dialog dialogId of the table modally with procedure: its dismiss
// result, or kDidCancel when the dialog has no template.
int RunTableDialog(int dialogId, QWidget* owner, DialogProcedure& procedure);

// A procedure whose OK leaves the user's choice in chosen.
template <typename Choice> class ChoiceProcedure : public DialogProcedure {
  public:
    Choice chosen{};
};

// The choice when OK ended the dialog; nothing when it was cancelled or
// cannot be shown.
template <typename Choice>
std::optional<Choice> AskTableDialog(int dialogId, QWidget* owner,
                                     ChoiceProcedure<Choice>& procedure) {
    if (RunTableDialog(dialogId, owner, procedure) != kDidOk) {
        return std::nullopt;
    }
    return std::move(procedure.chosen);
}

} // namespace kv
