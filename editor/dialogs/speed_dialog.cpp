/*
 * Asks whether frames should play faster by a factor or all get one delay, and returns the answer
 * as a SpeedChoice. init picks the starting way, control moves the radio choice to the field being
 * typed in, and command reads just the field of the chosen way. Bad input leaves the dialog open
 * with chosen untouched.
 */
#include "speed_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "error_report.h"
#include "message_catalogue.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <QLineEdit>
#include <cmath>

namespace kv {

namespace {

using namespace speed_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_SPEED_FACTOR, kFactorRadio,
    kOpEntry, kSameRow, kFactorEntry, 6,
    kOpText, kNewRow, -1, MSG_SPEED_FACTOR_NOTE,
    kOpRadio, kNewRow, MSG_SPEED_DELAY, kDelayRadio,
    kOpEntry, kSameRow, kDelayEntry, 6,
    kOpText, kNewRow, -1, MSG_SPEED_MINIMUM_NOTE,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// The field of the chosen way gets the focus, its text selected, ready to be
// typed over.
void FocusField(Dialog& dialog, int id) {
    if (auto* entry = qobject_cast<QLineEdit*>(dialog.item(id))) {
        entry->setFocus();
        entry->selectAll();
    }
}

class SpeedProcedure : public ChoiceProcedure<SpeedChoice> {
  public:
    SpeedProcedure(bool startWithDelay, uint16_t delay)
        : startWithDelay_(startWithDelay), delay_(delay) {}

    void init(Dialog& dialog) override {
        SetEntryLimit(&dialog, kFactorEntry, 12);
        SetControlText(&dialog, kFactorEntry, QStringLiteral("2"));
        ShowNumber(dialog, kDelayEntry, delay_, 5);
        // The radio button is set after both texts: if filling a field reports a change, control
        // ticks that field's radio, and this line has the last word.
        SetCheck(&dialog, startWithDelay_ ? kDelayRadio : kFactorRadio, true);
        FocusField(dialog, startWithDelay_ ? kDelayEntry : kFactorEntry);
    }

    // Typing into a field chooses its way.
    void control(Dialog& dialog, int id, int notification) override {
        if (notification != notify::kEntryChange) {
            return;
        }
        if (id == kFactorEntry) {
            SetCheck(&dialog, kFactorRadio, true);
        } else if (id == kDelayEntry) {
            SetCheck(&dialog, kDelayRadio, true);
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidCancel) {
            dialog.dismiss(0);
            return;
        }
        if (id != kDidOk) {
            return;
        }
        if (IsChecked(&dialog, kDelayRadio)) {
            int64_t delay = 0;
            // A bad delay matters only while its radio is chosen; with the factor chosen this
            // field is not read at all.
            if (!ReadNumber(dialog, kDelayEntry, kWordField, delay)) {
                return;
            }
            // The unused member gets a neutral value: factor 1 here, delay 0 in the other branch.
            // setDelay tells which one counts.
            chosen = SpeedChoice{true, 1, uint16_t(delay)};
        } else {
            const std::optional<double> factor =
                ReadSpeedFactor(ControlText(&dialog, kFactorEntry));
            if (!factor) {
                ShowMessageBox(&dialog, MessageText(MSG_ERR_SPEED_FACTOR));
                FocusField(dialog, kFactorEntry);
                return;
            }
            chosen = SpeedChoice{false, *factor, 0};
        }
        dialog.dismiss(1);
    }

  private:
    bool startWithDelay_;
    uint16_t delay_;
};

} // namespace

DialogEntry speed_dialog::Entry() {
    return MakeDialogEntry(kDialogSpeed, kDialogFrame, MSG_SPEED_TITLE, kDescription);
}

// Replacing the comma lets both decimal signs through: " 1,5 " is trimmed, becomes "1.5" and gives
// 1.5. A comma is not a thousands separator, so "1,000" gives 1, and "1,000.5" becomes "1.000.5"
// and is refused.
std::optional<double> ReadSpeedFactor(const QString& text) {
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double factor = number.toDouble(&ok);
    if (!ok || !std::isfinite(factor) || factor <= 0) {
        return std::nullopt;
    }
    return factor;
}

std::optional<SpeedChoice> RunSpeedDialog(QWidget* owner, bool startWithDelay, uint16_t delay) {
    SpeedProcedure procedure(startWithDelay, delay);
    return AskTableDialog(kDialogSpeed, owner, procedure);
}

} // namespace kv
