/*
 * Asks for one frame delay and returns it, or nothing on Cancel. init shows the proposed delay,
 * command reads the field back on OK, and the dialog closes on OK only once a number has been
 * read.
 */
#include "sequence_delay_dialog.h"

#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "tivala_messages.h"

#include <QLineEdit>

namespace kv {

namespace {

using namespace sequence_delay_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_SEQUENCE_DELAY,
    kOpEntry, kSameRow, kDelayEntry, 6,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

class SequenceDelayProcedure : public ChoiceProcedure<uint16_t> {
  public:
    explicit SequenceDelayProcedure(uint16_t delay) : delay_(delay) {}

    void init(Dialog& dialog) override {
        ShowNumber(dialog, kDelayEntry, delay_, 5);
        // The text is selected so that typing replaces the proposed delay at once.
        if (auto* entry = qobject_cast<QLineEdit*>(dialog.item(kDelayEntry))) {
            entry->setFocus();
            entry->selectAll();
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidCancel) {
            dialog.dismiss(0);
            return;
        }
        int64_t delay = 0;
        // When ReadNumber fails, neither chosen nor the dialog is touched, so the user can correct
        // the entry. The narrowing to uint16_t relies on kWordField having kept the number within
        // 0 to 65535.
        if (id == kDidOk && ReadNumber(dialog, kDelayEntry, kWordField, delay)) {
            chosen = uint16_t(delay);
            dialog.dismiss(kDidOk);
        }
    }

  private:
    uint16_t delay_;
};

} // namespace

DialogEntry sequence_delay_dialog::Entry() {
    return MakeDialogEntry(kDialogSequenceDelay, kDialogFrame, MSG_SEQUENCE_TITLE, kDescription);
}

std::optional<uint16_t> RunSequenceDelayDialog(QWidget* owner, uint16_t delay) {
    SequenceDelayProcedure procedure(delay);
    return AskTableDialog(kDialogSequenceDelay, owner, procedure);
}

} // namespace kv
