#include "grid_steps_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::grid_steps_dialog {

namespace {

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

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogGridSteps, kDialogFrame, MSG_GRID_TITLE, kDescription);
}

} // namespace kv::grid_steps_dialog
