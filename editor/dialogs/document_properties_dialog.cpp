#include "document_properties_dialog.h"

#include "change_step.h"
#include "checked_io.h"
#include "controls.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_edits.h"
#include "document_slot.h"
#include "error_report.h"
#include "tivala_messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// Where the loop count and its sub-block id sit in the looping extension.
constexpr int kLoopIdByte = 15;
constexpr int kLoopCountBytes = 16;

// At most five characters count, read as a decimal number (leading spaces
// and a sign allowed, reading stops at the first other character, nothing
// readable gives 0).
long ReadNumber(const QWidget* dialog, int id) {
    const std::string text = ControlText(dialog, id).left(5).toStdString();
    return std::strtol(text.c_str(), nullptr, 10);
}

void ShowNumber(QWidget* dialog, int id, long value) {
    SetControlText(dialog, id, QString::number(value));
}

class DocumentPropertiesProcedure : public DialogProcedure {
  public:
    DocumentPropertiesProcedure(DocumentSlot& slot, ChangeStep& step) : slot_(slot), step_(step) {}

    void init(Dialog& dialog) override {
        const GifDocument& doc = *slot_.document;
        ShowNumber(&dialog, kWidthEntry, doc.canvasWidth);
        SetEntryLimit(&dialog, kWidthEntry, 6);
        ShowNumber(&dialog, kHeightEntry, doc.canvasHeight);
        SetEntryLimit(&dialog, kHeightEntry, 6);
        SetCheck(&dialog, kRescaleBox, doc.rescaleOnMerge != 0);
        EnableControl(&dialog, kRescaleBox, doc.blockCount > 0);
        ShowNumber(&dialog, kAspectEntry, doc.aspectRatio);
        SetEntryLimit(&dialog, kAspectEntry, 3);
        SetCheck(&dialog, kLoopBox, doc.hasLoop != 0);
        ShowNumber(&dialog, kLoopCountEntry, GetU16(doc.loopExtension + kLoopCountBytes));
        SetEntryLimit(&dialog, kLoopCountEntry, 5);
        EnableControl(&dialog, kLoopCountEntry, doc.hasLoop != 0);
    }

    void control(Dialog& dialog, int, int) override {
        EnableControl(&dialog, kLoopCountEntry, IsChecked(&dialog, kLoopBox));
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            store(dialog);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        } else {
            DialogProcedure::command(dialog, id);
        }
    }

  private:
    void store(Dialog& dialog) {
        GifDocument& doc = *slot_.document;
        RecordDocumentFields(step_);
        doc.aspectRatio = uint8_t(ReadNumber(&dialog, kAspectEntry));
        // A GIF file holds sizes of 1 to 65535.
        const auto size = [&](int entry) {
            return uint32_t(std::clamp(ReadNumber(&dialog, entry), 1L, 65535L));
        };
        const uint32_t width = size(kWidthEntry);
        const uint32_t height = size(kHeightEntry);
        if (width != doc.canvasWidth || height != doc.canvasHeight) {
            if (const ErrorCode error =
                    EditCanvasSize(step_, width, height, IsChecked(&dialog, kRescaleBox) ? 1 : 0);
                error != kErrNone) {
                ReportError(&dialog, error);
            }
        }
        std::free(slot_.maskCells);
        slot_.maskCells = nullptr;
        const size_t cells = size_t(doc.canvasWidth) * doc.canvasHeight;
        AllocOrReport(&dialog, &slot_.maskCells, cells > 0 ? cells : 1);
        if (IsChecked(&dialog, kLoopBox)) {
            doc.hasLoop = 1;
            doc.loopExtension[kLoopIdByte] = 1;
            PutU16(doc.loopExtension + kLoopCountBytes,
                   uint16_t(ReadNumber(&dialog, kLoopCountEntry)));
        } else {
            doc.hasLoop = 0;
        }
        slot_.flags |= kModified;
    }

    DocumentSlot& slot_;
    ChangeStep& step_;
};

} // namespace

DialogEntry Entry() {
    return MakeDialogEntry(kDialogDocumentProperties, kDialogFrame, MSG_DOCUMENT_TITLE,
                           kDescription);
}

} // namespace document_properties_dialog

bool RunDocumentPropertiesDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogDocumentProperties);
    if (dialogTemplate == nullptr) {
        return false;
    }
    document_properties_dialog::DocumentPropertiesProcedure procedure(slot, step);
    return RunDialog(*dialogTemplate, owner, procedure) == 1;
}

} // namespace kv
