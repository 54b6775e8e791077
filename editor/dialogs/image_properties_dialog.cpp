/*
 * Edits the interlace flag, user input flag, delay and disposal of one image block, and answers
 * with an ImagePropertiesChoice without changing the block. The flags and the disposal are kept as
 * the bits they occupy in the GIF file, so init translates them into checks and radio ids and
 * command translates them back. The slot decides whether the disposal can be edited, and its owner
 * window receives a hint when it cannot.
 */
#include "image_properties_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "document_slot.h"
#include "main_window_state.h"
#include "message_catalogue.h"
#include "tivala_messages.h"
#include "window.h"

namespace kv {

namespace {

using namespace image_properties_dialog;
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

class ImagePropertiesProcedure : public ChoiceProcedure<ImagePropertiesChoice> {
  public:
    ImagePropertiesProcedure(DocumentSlot& slot, const ImageBlock& image)
        : slot_(slot), image_(image) {}

    void init(Dialog& dialog) override {
        SetCheck(&dialog, kInterlacedBox, image_.interlaced != 0);
        ShowNumber(dialog, kDelayEntry, image_.delay, 5);
        SetCheck(&dialog, kUserInputBox, image_.userInput != 0);
        // The disposal is stored shifted up by two bits, so dividing by 4 gives the method: 8 is
        // method 2, radio 142. Methods above 3 have no button, and then none is checked here.
        if (image_.disposal / 4 <= kDisposalRadioLast - kDisposalRadioFirst) {
            SetCheck(&dialog, kDisposalRadioFirst + image_.disposal / 4, true);
        }
        // In an animation the writer chooses the disposals itself: the
        // choices are greyed, and the hint and their tooltips say why.
        const bool chosenWhenSaving = slot_.frameCount >= 2;
        for (int id = kDisposalRadioFirst; id <= kDisposalRadioLast; ++id) {
            EnableControl(&dialog, id, !chosenWhenSaving);
            if (chosenWhenSaving) {
                // The tooltip needs the widget itself, and item() gives nullptr for an id without
                // a control.
                if (QWidget* radio = dialog.item(id)) {
                    radio->setToolTip(QString::fromUtf8(MessageText(MSG_IMAGE_DISPOSAL_AUTO)));
                }
            }
        }
        // A slot may have no owner window; then the tooltips alone carry the explanation.
        if (chosenWhenSaving && slot_.owner != nullptr) {
            slot_.owner->hintNumber = MSG_HINT_IMAGE_DISPOSAL_AUTO;
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            int64_t delay = 0;
            // Returning without dismiss keeps the dialog open with what was typed when the delay
            // cannot be read as a word field.
            if (!ReadNumber(dialog, kDelayEntry, kWordField, delay)) {
                return;
            }
            // The interlace flag is the descriptor's bit itself: the writer
            // copies it into the descriptor.
            const uint8_t interlaced = IsChecked(&dialog, kInterlacedBox) ? 0x40 : 0;
            // The user input flag is bit 1 of the packed byte in the graphic control extension,
            // hence 2 and not 1.
            const uint8_t userInput = IsChecked(&dialog, kUserInputBox) ? 2 : 0;
            const int radio = CheckedRadio(&dialog, kDisposalRadioFirst, kDisposalRadioLast);
            // With no radio checked the block keeps its own disposal, so a method without a button
            // survives OK. Otherwise the id is turned back into the shifted form: 142 gives (142 -
            // 140) * 4 = 8.
            const uint8_t disposal =
                radio < 0 ? image_.disposal : uint8_t((radio - kDisposalRadioFirst) * 4);
            // Filled in before dismiss, and after the delay has been read, so a rejected entry
            // leaves chosen untouched.
            chosen = ImagePropertiesChoice{uint16_t(delay), interlaced, userInput, disposal};
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // Slot and image are borrowed from the caller and must outlive the modal run; the image is
    // read again on OK for its disposal.
    DocumentSlot& slot_;
    const ImageBlock& image_;
};

} // namespace

DialogEntry image_properties_dialog::Entry() {
    return MakeDialogEntry(kDialogImageProperties, kDialogFrame, MSG_IMAGE_TITLE, kDescription);
}

std::optional<ImagePropertiesChoice> RunImagePropertiesDialog(QWidget* owner, DocumentSlot& slot,
                                                              const ImageBlock& image) {
    ImagePropertiesProcedure procedure(slot, image);
    return AskTableDialog(kDialogImageProperties, owner, procedure);
}

} // namespace kv
