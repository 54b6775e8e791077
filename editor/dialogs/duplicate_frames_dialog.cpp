/*
 * Asks how much two frames may differ and still count as duplicates, and answers with a
 * DuplicateTolerance. The two radio buttons decide whether the spin buttons matter: followChoice
 * enables or greys both after init and after a click on either radio. On OK, command turns the
 * state of the controls into the tolerance, with zeros for the exact choice.
 */
#include "duplicate_frames_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "notifications.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace duplicate_frames_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_DUPLICATES_INTRO,
    kOpRadioFirst, kNewRow, MSG_DUPLICATES_EXACT, kExactRadio,
    kOpRadio, kNewRow, MSG_DUPLICATES_TOLERANT, kTolerantRadio,
    kOpHSpace, kNewRow, 3,
    kOpText, kSameRow, -1, MSG_DUPLICATES_PIXELS,
    kOpSpinButton, kSameRow, kPixelsSpin, 4,
    kOpHSpace, kNewRow, 3,
    kOpText, kSameRow, -1, MSG_DUPLICATES_DISTANCE,
    kOpSpinButton, kSameRow, kDifferenceSpin, 4,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// A little noise, as screen recordings and re-encoded videos have.
constexpr int kStartingPercent = 1;
// Both starting values are already in the spin buttons when the dialog opens, though greyed,
// because the exact choice is the one checked first.
constexpr int kStartingDifference = 8;

class DuplicateFramesProcedure : public ChoiceProcedure<DuplicateTolerance> {
  public:
    void init(Dialog& dialog) override {
        // The limits are set before the values, so that the values are placed in the range they
        // belong to.
        SetSpinLimits(&dialog, kPixelsSpin, 0, 100);
        SetSpinLimits(&dialog, kDifferenceSpin, 0, 255);
        SetSpinValue(&dialog, kPixelsSpin, kStartingPercent);
        SetSpinValue(&dialog, kDifferenceSpin, kStartingDifference);
        SetCheck(&dialog, kExactRadio, true);
        // Has to come after the radio is checked, since followChoice reads the radios to decide
        // whether the spin buttons are enabled.
        followChoice(dialog);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if ((id == kExactRadio || id == kTolerantRadio) && notification == notify::kButtonClicked) {
            followChoice(dialog);
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // The greyed spin buttons keep their numbers, so the radio has to decide: with 1 and 8
            // showing, the tolerant choice answers {1.0, 8} and the exact one {0, 0}.
            chosen = IsChecked(&dialog, kTolerantRadio)
                         ? DuplicateTolerance{double(SpinValue(&dialog, kPixelsSpin)),
                                              SpinValue(&dialog, kDifferenceSpin)}
                         : DuplicateTolerance{0, 0};
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // The tolerance's fields count only with their choice.
    static void followChoice(Dialog& dialog) {
        const bool tolerant = IsChecked(&dialog, kTolerantRadio);
        EnableControl(&dialog, kPixelsSpin, tolerant);
        EnableControl(&dialog, kDifferenceSpin, tolerant);
    }
};

} // namespace

DialogEntry duplicate_frames_dialog::Entry() {
    return MakeDialogEntry(kDialogDuplicateFrames, kDialogFrame, MSG_DUPLICATES_TITLE,
                           kDescription);
}

std::optional<DuplicateTolerance> RunDuplicateFramesDialog(QWidget* owner) {
    DuplicateFramesProcedure procedure;
    return AskTableDialog(kDialogDuplicateFrames, owner, procedure);
}

} // namespace kv
