#include "document_properties_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::document_properties_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// Fixed text -6 is "Netscape".
// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_DOCUMENT_WIDTH,
    kOpEntry, kSameRow, kWidthEntry, 5,
    kOpText, kNewRow, -1, MSG_DOCUMENT_HEIGHT,
    kOpEntry, kSameRow, kHeightEntry, 5,
    kOpCheckBox, kNewRow, MSG_DOCUMENT_RESCALE, kRescaleBox,
    kOpText, kNewRow, -1, MSG_DOCUMENT_ASPECT,
    kOpEntry, kSameRow, kAspectEntry, 5,
    kOpCheckBox, kNewRow, -6, kLoopBox,
    kOpText, kSameRow, -1, MSG_DOCUMENT_LOOPS,
    kOpEntry, kSameRow, kLoopCountEntry, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogDocumentProperties, kDialogFrame, MSG_DOCUMENT_TITLE,
                           kDescription);
}

} // namespace kv::document_properties_dialog
