/*
 * Shows a document's canvas size, aspect ratio, rescale flag and looping extension in a dialog and
 * gathers the edited values into a DocumentPropertiesChoice. The procedure fills the controls in
 * init, keeps the loop count entry in step with the loop box in control, and on OK reads the
 * controls into chosen before it dismisses the dialog. The document is held by const reference and
 * is not written here.
 */
#include "document_properties_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "tivala_messages.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kv {

namespace document_properties_dialog {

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

// Where the loop count sits in the looping extension.
constexpr int kLoopCountBytes = 16;

// At most five characters count, read as a decimal number (leading spaces
// and a sign allowed, reading stops at the first other character, nothing
// readable gives 0).
long ReadNumber(const QWidget* dialog, int id) {
    // The cut to five characters comes before parsing, so 123456 typed into the width entry, which
    // takes six, reads as 12345. Five digits also keep the value well within a long.
    const std::string text = ControlText(dialog, id).left(5).toStdString();
    return std::strtol(text.c_str(), nullptr, 10);
}

void ShowNumber(QWidget* dialog, int id, long value) {
    SetControlText(dialog, id, QString::number(value));
}

class DocumentPropertiesProcedure : public ChoiceProcedure<DocumentPropertiesChoice> {
  public:
    explicit DocumentPropertiesProcedure(const GifDocument& doc) : doc_(doc) {}

    void init(Dialog& dialog) override {
        const GifDocument& doc = doc_;
        ShowNumber(&dialog, kWidthEntry, doc.canvasWidth);
        SetEntryLimit(&dialog, kWidthEntry, 6);
        ShowNumber(&dialog, kHeightEntry, doc.canvasHeight);
        SetEntryLimit(&dialog, kHeightEntry, 6);
        SetCheck(&dialog, kRescaleBox, doc.rescaleOnMerge != 0);
        // Rescaling concerns the document's existing blocks, so the box is greyed while there are
        // none.
        EnableControl(&dialog, kRescaleBox, doc.blockCount > 0);
        ShowNumber(&dialog, kAspectEntry, doc.aspectRatio);
        SetEntryLimit(&dialog, kAspectEntry, 3);
        SetCheck(&dialog, kLoopBox, doc.hasLoop != 0);
        ShowNumber(&dialog, kLoopCountEntry, GetU16(doc.loopExtension + kLoopCountBytes));
        SetEntryLimit(&dialog, kLoopCountEntry, 5);
        // The count stays visible but greyed without the looping extension; control() applies the
        // same rule when the box changes later.
        EnableControl(&dialog, kLoopCountEntry, doc.hasLoop != 0);
    }

    // Id and notification are ignored: whatever control reports, the entry's state is worked out
    // afresh from the loop box, so repeated or unrelated notifications do no harm.
    void control(Dialog& dialog, int, int) override {
        EnableControl(&dialog, kLoopCountEntry, IsChecked(&dialog, kLoopBox));
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // The controls are read while the dialog is still open; chosen has to be complete
            // before dismiss ends it.
            choose(dialog);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        } else {
            // Other commands get the default handling, which ends the dialog with the command's
            // id.
            DialogProcedure::command(dialog, id);
        }
    }

  private:
    void choose(const Dialog& dialog) {
        // A GIF file holds sizes of 1 to 65535.
        const auto size = [&](int entry) {
            // An empty or unreadable entry gives 0 and becomes 1, as does -5; 70000 becomes 65535.
            // The limits are long literals because std::clamp needs them in the type ReadNumber
            // returns.
            return uint32_t(std::clamp(ReadNumber(&dialog, entry), 1L, 65535L));
        };
        chosen.aspectRatio = uint8_t(ReadNumber(&dialog, kAspectEntry));
        chosen.width = size(kWidthEntry);
        chosen.height = size(kHeightEntry);
        chosen.rescale = IsChecked(&dialog, kRescaleBox);
        chosen.loop = IsChecked(&dialog, kLoopBox);
        chosen.loopCount = uint16_t(ReadNumber(&dialog, kLoopCountEntry));
    }

    // Not owned: the document must outlive the procedure, which holds here because the procedure
    // lives just for the modal run.
    const GifDocument& doc_;
};

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogDocumentProperties, kDialogFrame, MSG_DOCUMENT_TITLE,
                           kDescription);
}

} // namespace document_properties_dialog

std::optional<DocumentPropertiesChoice> RunDocumentPropertiesDialog(QWidget* owner,
                                                                    const GifDocument& doc) {
    document_properties_dialog::DocumentPropertiesProcedure procedure(doc);
    return AskTableDialog(kDialogDocumentProperties, owner, procedure);
}

} // namespace kv
