#include "application_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::application_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_APPLICATION_IDENTIFIER,
    kOpEntry, kNewRow, kIdentifierEntry, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_AUTH_CODE,
    kOpEntry, kNewRow, kAuthCodeEntry, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_DATA,
    kOpMle, kNewRow, kDataMle, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogApplication, kDialogFrame, MSG_APPLICATION_TITLE, kDescription);
}

} // namespace kv::application_dialog
