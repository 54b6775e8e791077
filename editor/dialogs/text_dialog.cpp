#include "text_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::text_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpHeight, 8,
    kOpEntry, kNewRow, kTextEntry, 60,
    kOpValueSet, kNewRow, kCharacterSet, 32, 16, 0,
    kOpPushButton, kNewRow, MSG_TEXT_FONT_BUTTON, kFontButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogText, kDialogFrame, MSG_TEXT_TITLE, kDescription);
}

} // namespace kv::text_dialog
