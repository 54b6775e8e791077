#include "polygon_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::polygon_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 9,
    kOpText, kNewRow, -1, MSG_POLYGON_SIDES,
    kOpSpinButton, kSameRow, kSidesSpin, 3,
    kOpText, kNewRow, -1, MSG_POLYGON_ANGLE,
    kOpSpinButton, kSameRow, kAngleSpin, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogPolygon, kDialogFrame, MSG_POLYGON_TITLE, kDescription);
}

} // namespace kv::polygon_dialog
