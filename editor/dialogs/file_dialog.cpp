/*
 * Supplies the layout description of a file dialog, with entry, combo boxes, lists and buttons one
 * below the other, and wraps it in a table entry; there is no procedure here to give the controls
 * behaviour.
 */
#include "file_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::file_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_FILE_NAME,
    kOpEntry, kNewRow, kFileNameEntry, 10,
    kOpText, kNewRow, -1, MSG_FILE_TYPE,
    kOpComboBox, kNewRow, kFilterCombo, 30, 5,
    kOpText, kNewRow, -1, MSG_FILE_DRIVE,
    kOpComboBox, kNewRow, kDriveCombo, 30, 5,
    kOpText, kNewRow, -1, MSG_FILE_FILES,
    kOpListBox, kNewRow, kFilesList, 30, 20,
    kOpText, kNewRow, -1, MSG_FILE_DIRECTORY,
    kOpListBox, kNewRow, kDirectoryList, 30, 20,
    kOpPushButton, kNewRow, MSG_FILE_OK, kDidOk,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, kDidCancel,
    kOpPushButton, kNewRow, 0, kHelpButton,
    kOpPushButton, kNewRow, 0, kApplyButton,
    kOpEnd,
};
// clang-format on

} // namespace

// MSG_FILE_NAME serves twice, as the frame's title and as the label above the name entry, so
// changing that text changes both.
DialogEntry Entry() {
    return MakeDialogEntry(kDialogFile, kDialogFrame, MSG_FILE_NAME, kDescription);
}

} // namespace kv::file_dialog
