#include "plain_text_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::plain_text_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_GRID,
    kOpTab, kNewRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_POSITION,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_SIZE,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_CELL,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_HORIZONTAL,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kGridLeftEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kGridWidthEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kCellWidthEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_VERTICAL,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kGridTopEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kGridHeightEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kCellHeightEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_COLOURS,
    kOpTab, kSameRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_INDEX,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_LABEL_RED,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_BACKGROUND,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kBackgroundIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kBackgroundRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kBackgroundGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kBackgroundBlueEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_FOREGROUND,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kForegroundIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kForegroundRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kForegroundGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kForegroundBlueEntry, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_CONTROL, kControlBox,
    kOpCheckBox, kSameRow, MSG_PLAINTEXT_TRANSPARENT, kTransparentBox,
    kOpTab, kNewRow, 20,
    kOpEntry, kSameRow, kTransparentIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kTransparentRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kTransparentGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kTransparentBlueEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DELAY,
    kOpEntry, kSameRow, kDelayEntry, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_USER_INPUT, kUserInputBox,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DISPOSAL,
    kOpRadioFirst, kNewRow, MSG_PLAINTEXT_DISPOSAL_NONE, kDisposalRadioFirst,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_KEEP, kDisposalRadioFirst + 1,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_BACKGROUND, kDisposalRadioFirst + 2,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_PREVIOUS, kDisposalRadioLast,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_TEXT,
    kOpMle, kNewRow, kTextMle, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogPlainText, kDialogFrame, MSG_PLAINTEXT_TITLE, kDescription);
}

} // namespace kv::plain_text_dialog
