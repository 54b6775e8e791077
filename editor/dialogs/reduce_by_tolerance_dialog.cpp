#include "reduce_by_tolerance_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::reduce_by_tolerance_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, kMappingList, 60, 15,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kRedSpin, 5,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kGreenSpin, 5,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kBlueSpin, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogReduceByTolerance, kDialogFrame, MSG_REDUCE_TOLERANCE_TITLE,
                           kDescription);
}

} // namespace kv::reduce_by_tolerance_dialog
