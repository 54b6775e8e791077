/*
 * Lists the recovered copies, one row per line of text, and turns the pressed button into a
 * RecoveryChoice. The choice travels through the dialog's integer result: command() dismisses with
 * the enumerator's value and RunRecoveryDialog converts it back. Nothing is opened or deleted
 * here; that is left to the caller.
 */
#include "recovery_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace recovery_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_RECOVERY_INTRO,
    kOpListBox, kNewRow, kCopiesList, 60, 6,
    kOpPushButton, kNewRow, MSG_RECOVERY_OPEN, kDidOk,
    kOpPushButton, kSameRow, MSG_RECOVERY_DISCARD, kDiscardButton,
    kOpPushButton, kSameRow, MSG_RECOVERY_LATER, kDidCancel,
    kOpEnd,
};
// clang-format on

class RecoveryProcedure : public DialogProcedure {
  public:
    // The list is held by reference and read in init, so it must live until the dialog has been
    // filled.
    explicit RecoveryProcedure(const QStringList& lines) : lines_(lines) {}

    void init(Dialog& dialog) override {
        for (const QString& line : lines_) {
            ListAppend(&dialog, kCopiesList, line);
        }
    }

    void command(Dialog& dialog, int id) override {
        // An unknown id is ignored and leaves the dialog open.
        switch (id) {
        case kDidOk:
            dialog.dismiss(int(RecoveryChoice::kOpen));
            break;
        case kDiscardButton:
            dialog.dismiss(int(RecoveryChoice::kDiscard));
            break;
        case kDidCancel:
            dialog.dismiss(int(RecoveryChoice::kLater));
            break;
        default:
            break;
        }
    }

  private:
    const QStringList& lines_;
};

} // namespace

DialogEntry recovery_dialog::Entry() {
    return MakeDialogEntry(kDialogRecovery, kDialogFrame, MSG_RECOVERY_TITLE, kDescription);
}

RecoveryChoice RunRecoveryDialog(QWidget* owner, const QStringList& lines) {
    RecoveryProcedure procedure(lines);
    const int result = RunTableDialog(kDialogRecovery, owner, procedure);
    // Only the two results that act on the copies are accepted by value. Any other number becomes
    // kLater, so an unexpected result never leads to deletion.
    if (result == int(RecoveryChoice::kOpen) || result == int(RecoveryChoice::kDiscard)) {
        return RecoveryChoice(result);
    }
    return RecoveryChoice::kLater;
}

} // namespace kv
