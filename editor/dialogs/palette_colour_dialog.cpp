#include "palette_colour_dialog.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

namespace kv::palette_colour_dialog {

namespace {

using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_COLOUR_IN_USE,
    kOpComboBox, kNewRow, kColoursInUseCombo, 30, 5,
    kOpText, kNewRow, -1, MSG_COLOUR_NAMED,
    kOpComboBox, kNewRow, kNamedColoursCombo, 30, 5,
    kOpVSpace, kNewRow, 3,
    kOpWidth, 30,
    kOpHeight, 5,
    kOpText, kNewRow, kSampleText, MSG_COLOUR_SAMPLE,
    kOpVSpace, kNewRow, 2,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpSpinButton, kSameRow, kRedSpin, 4,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpSpinButton, kSameRow, kGreenSpin, 4,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpSpinButton, kSameRow, kBlueSpin, 4,
    kOpHSpace, kSameRow, 20,
    kOpPushButton, kSameRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogPaletteColour, kDialogFrame, 0, kDescription);
}

} // namespace kv::palette_colour_dialog
