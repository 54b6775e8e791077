#include "comment_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::comment_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpMle, kNewRow, kTextMle, 40, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogComment, kDialogFrame, MSG_COMMENT_TITLE, kDescription);
}

} // namespace kv::comment_dialog
