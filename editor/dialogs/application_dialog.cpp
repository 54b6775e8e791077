#include "application_dialog.h"

#include "change_step.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "dialog_table.h"
#include "document_edits.h"
#include "document_slot.h"
#include "error_report.h"
#include "escaped_text.h"
#include "tivala_messages.h"

#include <cstring>

namespace kv {

namespace {

using namespace application_dialog;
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

class ApplicationProcedure : public DialogProcedure {
  public:
    ApplicationProcedure(ApplicationBlock& block, ChangeStep& step) : block_(block), step_(step) {}

    void init(Dialog& dialog) override {
        ShowFieldBytes(dialog, kIdentifierEntry, block_.identifier, sizeof block_.identifier);
        ShowFieldBytes(dialog, kAuthCodeEntry, block_.authCode, sizeof block_.authCode);
        ShowEscapedText(dialog, kDataMle, block_.data);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            const std::vector<uint8_t> data = ReadEscapedText(dialog, kDataMle);
            uint8_t identifier[sizeof block_.identifier];
            uint8_t authCode[sizeof block_.authCode];
            std::memcpy(identifier, block_.identifier, sizeof identifier);
            std::memcpy(authCode, block_.authCode, sizeof authCode);
            ReadFieldBytes(dialog, kIdentifierEntry, identifier, sizeof identifier);
            ReadFieldBytes(dialog, kAuthCodeEntry, authCode, sizeof authCode);
            if (!BufferHolds(block_.data, data) ||
                std::memcmp(identifier, block_.identifier, sizeof identifier) != 0 ||
                std::memcmp(authCode, block_.authCode, sizeof authCode) != 0) {
                RecordBlockFields(step_, &block_);
                if (const ErrorCode error = StoreBytes(block_.data, data); error != kErrNone) {
                    ReportError(&dialog, error);
                }
                std::memcpy(block_.identifier, identifier, sizeof identifier);
                std::memcpy(block_.authCode, authCode, sizeof authCode);
            }
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    ApplicationBlock& block_;
    ChangeStep& step_;
};

} // namespace

DialogEntry application_dialog::Entry() {
    return MakeDialogEntry(kDialogApplication, kDialogFrame, MSG_APPLICATION_TITLE, kDescription);
}

int RunApplicationDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogApplication);
    if (dialogTemplate == nullptr || slot.selectedBlock == nullptr ||
        slot.selectedBlock->kind != kApplicationBlock) {
        return 0;
    }
    ApplicationProcedure procedure(*static_cast<ApplicationBlock*>(slot.selectedBlock), step);
    return RunDialog(*dialogTemplate, owner, procedure) == 1 ? 1 : 0;
}

int RunApplicationDialog(QWidget* owner, DocumentSlot& slot) {
    return RunInOwnStep(slot,
                        [&](ChangeStep& step) { return RunApplicationDialog(owner, slot, step); });
}

} // namespace kv
