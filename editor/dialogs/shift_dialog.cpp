#include "shift_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::shift_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// Fixed texts -7 to -14 are the arrows; the buttons form a cross around Close.
// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_SHIFT_WRAP, kWrapRadio,
    kOpRadio, kSameRow, MSG_SHIFT_FILL, kFillRadio,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -12, kUpFiveButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -11, kUpButton,
    kOpWidth, 4,
    kOpPushButton, kNewRow, -10, kLeftFiveButton,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -8, kLeftButton,
    kOpTab, kSameRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, MSG_SHIFT_CLOSE, kDidCancel,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -7, kRightButton,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -9, kRightFiveButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -13, kDownButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -14, kDownFiveButton,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogShift, kDialogFrame, 0, kDescription);
}

} // namespace kv::shift_dialog
