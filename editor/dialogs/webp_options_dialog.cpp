/*
 * Asks for the WebP settings of an export in a dialog laid out by a table. The procedure fills the
 * controls from the initial settings, enables the quality spin button for lossy coding alone, and
 * on OK writes the answer to chosen before it dismisses the dialog. Each RunWebpOptionsDialog call
 * has a procedure of its own, so nothing is remembered between calls.
 */
#include "webp_options_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "notifications.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace webp_options_dialog;
using place::kNewRow;
using place::kSameRow;

constexpr int kHighestQuality = 100;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_WEBP_LOSSLESS, kLosslessRadio,
    kOpRadio, kNewRow, MSG_WEBP_LOSSY, kLossyRadio,
    kOpSpinButton, kSameRow, kQualitySpin, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

class WebpOptionsProcedure : public ChoiceProcedure<WebpSettings> {
  public:
    explicit WebpOptionsProcedure(const WebpSettings& initial) : initial_(initial) {}

    void init(Dialog& dialog) override {
        SetSpinLimits(&dialog, kQualitySpin, 0, kHighestQuality);
        SetSpinValue(&dialog, kQualitySpin, initial_.quality);
        SetCheck(&dialog, initial_.lossless ? kLosslessRadio : kLossyRadio, true);
        // The rule of control() for the state the dialog opens in, before any radio button was
        // clicked.
        EnableControl(&dialog, kQualitySpin, !initial_.lossless);
    }

    // The quality counts for lossy coding only.
    void control(Dialog& dialog, int id, int notification) override {
        if ((id == kLosslessRadio || id == kLossyRadio) && notification == notify::kButtonClicked) {
            EnableControl(&dialog, kQualitySpin, IsChecked(&dialog, kLossyRadio));
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            chosen.lossless = IsChecked(&dialog, kLosslessRadio);
            // For lossless the quality passed in is handed back: opened at 80, set to 60 and then
            // switched to lossless, the result still holds 80.
            chosen.quality = chosen.lossless ? initial_.quality : SpinValue(&dialog, kQualitySpin);
            dialog.dismiss(kDidOk);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    WebpSettings initial_;
};

} // namespace

DialogEntry webp_options_dialog::Entry() {
    return MakeDialogEntry(kDialogWebpOptions, kDialogFrame, MSG_WEBP_OPTIONS_TITLE, kDescription);
}

std::optional<WebpSettings> RunWebpOptionsDialog(QWidget* owner, const WebpSettings& initial) {
    WebpOptionsProcedure procedure(initial);
    return AskTableDialog(kDialogWebpOptions, owner, procedure);
}

} // namespace kv
