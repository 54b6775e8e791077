#include "about_dialog.h"

#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using place::kNewRow;

// Fixed texts -5, -15 and -16 are the three lines.
// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 7,
    kOpText, kNewRow, -1, -5,
    kOpText, kNewRow, -1, -15,
    kOpText, kNewRow, -1, -16,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpEnd,
};
// clang-format on

// Its texts are all in the template; only the OK button needs an answer.
class AboutProcedure : public DialogProcedure {
  public:
    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            dialog.dismiss(1);
        } else {
            DialogProcedure::command(dialog, id);
        }
    }
};

} // namespace

DialogEntry about_dialog::Entry() {
    return MakeDialogEntry(kDialogAbout, kDialogFrame, MSG_ABOUT_TITLE, kDescription);
}

void RunAboutDialog(QWidget* owner) {
    AboutProcedure procedure;
    RunTableDialog(kDialogAbout, owner, procedure);
}

} // namespace kv
