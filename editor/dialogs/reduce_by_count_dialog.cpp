#include "reduce_by_count_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::reduce_by_count_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, kMappingList, 60, 15,
    kOpText, kNewRow, -1, MSG_REDUCE_COUNT_LABEL,
    kOpSpinButton, kSameRow, kCountSpin, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogReduceByCount, kDialogFrame, MSG_REDUCE_COUNT_TITLE,
                           kDescription);
}

} // namespace kv::reduce_by_count_dialog
