/*
 * Lays out and runs the dialog that edits an application extension block. The procedure shows the
 * block's identifier, code and data when the dialog is created, and on OK collects the edited
 * values in chosen, from where AskTableDialog passes them to the caller. The block is only read
 * here; applying the answer is left to whoever asked.
 */
#include "application_dialog.h"

#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "tivala_messages.h"

#include <cstring>

namespace kv {

namespace {

using namespace application_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_APPLICATION_IDENTIFIER,
    kOpEntry, kNewRow, kIdentifierEntry, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_AUTH_CODE,
    kOpEntry, kNewRow, kAuthCodeEntry, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_DATA,
    kOpMle, kNewRow, kDataMle, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

class ApplicationProcedure : public ChoiceProcedure<ApplicationChoice> {
  public:
    explicit ApplicationProcedure(const ApplicationBlock& block) : block_(block) {}

    void init(Dialog& dialog) override {
        ShowFieldBytes(dialog, kIdentifierEntry, block_.identifier, sizeof block_.identifier);
        ShowFieldBytes(dialog, kAuthCodeEntry, block_.authCode, sizeof block_.authCode);
        ShowEscapedText(dialog, kDataMle, block_.data);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            chosen.data = ReadEscapedText(dialog, kDataMle);
            // The block's bytes go in first because ReadFieldBytes writes nothing for an entry
            // that still shows its initial text; without the copies an untouched field would lose
            // its bytes.
            std::memcpy(chosen.identifier, block_.identifier, sizeof chosen.identifier);
            std::memcpy(chosen.authCode, block_.authCode, sizeof chosen.authCode);
            ReadFieldBytes(dialog, kIdentifierEntry, chosen.identifier, sizeof chosen.identifier);
            ReadFieldBytes(dialog, kAuthCodeEntry, chosen.authCode, sizeof chosen.authCode);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // Held by reference, so the block must outlive the procedure; the modal run ends before
    // RunApplicationDialog returns.
    const ApplicationBlock& block_;
};

} // namespace

DialogEntry application_dialog::Entry() {
    return MakeDialogEntry(kDialogApplication, kDialogFrame, MSG_APPLICATION_TITLE, kDescription);
}

std::optional<ApplicationChoice> RunApplicationDialog(QWidget* owner,
                                                      const ApplicationBlock& block) {
    ApplicationProcedure procedure(block);
    return AskTableDialog(kDialogApplication, owner, procedure);
}

} // namespace kv
