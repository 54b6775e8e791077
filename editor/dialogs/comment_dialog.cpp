#include "comment_dialog.h"

#include "change_step.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "dialog_table.h"
#include "document_edits.h"
#include "document_slot.h"
#include "error_report.h"
#include "escaped_text.h"
#include "tivala_messages.h"

namespace kv {

namespace {

using namespace comment_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpMle, kNewRow, kTextMle, 40, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

class CommentProcedure : public DialogProcedure {
  public:
    CommentProcedure(CommentBlock& comment, ChangeStep& step) : comment_(comment), step_(step) {}

    void init(Dialog& dialog) override { ShowEscapedText(dialog, kTextMle, comment_.text); }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            const std::vector<uint8_t> text = ReadEscapedText(dialog, kTextMle);
            if (!BufferHolds(comment_.text, text)) {
                RecordBlockFields(step_, &comment_);
                if (const ErrorCode error = StoreBytes(comment_.text, text); error != kErrNone) {
                    ReportError(&dialog, error);
                }
            }
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    CommentBlock& comment_;
    ChangeStep& step_;
};

} // namespace

DialogEntry comment_dialog::Entry() {
    return MakeDialogEntry(kDialogComment, kDialogFrame, MSG_COMMENT_TITLE, kDescription);
}

int RunCommentDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogComment);
    if (dialogTemplate == nullptr || slot.selectedBlock == nullptr ||
        slot.selectedBlock->kind != kCommentBlock) {
        return 0;
    }
    CommentProcedure procedure(*static_cast<CommentBlock*>(slot.selectedBlock), step);
    return RunDialog(*dialogTemplate, owner, procedure) == 1 ? 1 : 0;
}

int RunCommentDialog(QWidget* owner, DocumentSlot& slot) {
    return RunInOwnStep(slot,
                        [&](ChangeStep& step) { return RunCommentDialog(owner, slot, step); });
}

} // namespace kv
