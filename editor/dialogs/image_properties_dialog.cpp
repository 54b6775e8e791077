#include "image_properties_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::image_properties_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpCheckBox, kNewRow, MSG_IMAGE_INTERLACED, kInterlacedBox,
    kOpCheckBox, kNewRow, MSG_IMAGE_USER_INPUT, kUserInputBox,
    kOpText, kNewRow, -1, MSG_IMAGE_DELAY,
    kOpEntry, kSameRow, kDelayEntry, 5,
    kOpText, kNewRow, -1, MSG_IMAGE_DISPOSAL,
    kOpRadioFirst, kNewRow, MSG_IMAGE_DISPOSAL_NONE, kDisposalRadioFirst,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_KEEP, kDisposalRadioFirst + 1,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_BACKGROUND, kDisposalRadioFirst + 2,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_PREVIOUS, kDisposalRadioLast,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogImageProperties, kDialogFrame, MSG_IMAGE_TITLE, kDescription);
}

} // namespace kv::image_properties_dialog
