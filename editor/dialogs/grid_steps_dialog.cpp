/*
 * Lets the user edit the grid steps of a document slot through two spin buttons. The procedure
 * loads the steps from the slot in init and writes them straight back on OK, so there is no
 * separate choice for the caller to apply. The dismiss result, 1 or 0, tells the caller whether
 * the slot was written.
 */
#include "grid_steps_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_slot.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace grid_steps_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_GRID_STEP_X,
    kOpSpinButton, kSameRow, kStepXSpin, 3,
    kOpText, kNewRow, -1, MSG_GRID_STEP_Y,
    kOpSpinButton, kSameRow, kStepYSpin, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

constexpr int kSmallestStep = 2;
// These limits are enforced through the spin buttons alone; command() stores what they hold
// without a further check.
constexpr int kLargestStep = 99;

class GridStepsProcedure : public DialogProcedure {
  public:
    explicit GridStepsProcedure(DocumentSlot& slot) : slot_(slot) {}

    void init(Dialog& dialog) override {
        SetSpinLimits(&dialog, kStepXSpin, kSmallestStep, kLargestStep);
        SetSpinLimits(&dialog, kStepYSpin, kSmallestStep, kLargestStep);
        SetSpinValue(&dialog, kStepXSpin, slot_.gridStepX);
        SetSpinValue(&dialog, kStepYSpin, slot_.gridStepY);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // The slot is written here and nowhere else in the dialog, so Cancel has nothing to
            // undo.
            slot_.gridStepX = SpinValue(&dialog, kStepXSpin);
            slot_.gridStepY = SpinValue(&dialog, kStepYSpin);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // Not owned, and written on OK: the slot must stay alive until the dialog has ended.
    DocumentSlot& slot_;
};

} // namespace

DialogEntry grid_steps_dialog::Entry() {
    return MakeDialogEntry(kDialogGridSteps, kDialogFrame, MSG_GRID_TITLE, kDescription);
}

int RunGridStepsDialog(QWidget* owner, DocumentSlot& slot) {
    GridStepsProcedure procedure(slot);
    // Results other than 1 are reported as 0, so the caller can take 1 to mean that the steps were
    // stored.
    return RunTableDialog(kDialogGridSteps, owner, procedure) == 1 ? 1 : 0;
}

} // namespace kv
