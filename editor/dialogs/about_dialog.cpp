#include "about_dialog.h"

#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"

namespace kv {

namespace {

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

void RunAboutDialog(QWidget* owner) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogAbout);
    if (dialogTemplate == nullptr) {
        return;
    }
    AboutProcedure procedure;
    RunDialog(*dialogTemplate, owner, procedure);
}

} // namespace kv
