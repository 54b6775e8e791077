/*
 * Lays out and runs the dialog that edits a comment block's text. The procedure shows the text in
 * escaped form, and on OK decodes it into chosen for AskTableDialog to return; the comment itself
 * stays as it was.
 */
#include "comment_dialog.h"

#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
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

class CommentProcedure : public ChoiceProcedure<CommentChoice> {
  public:
    explicit CommentProcedure(const CommentBlock& comment) : comment_(comment) {}

    void init(Dialog& dialog) override { ShowEscapedText(dialog, kTextMle, comment_.text); }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            chosen.text = ReadEscapedText(dialog, kTextMle);
            // AskTableDialog hands out chosen only when the result equals kDidOk, so chosen is
            // filled before the dialog is dismissed.
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // Only a reference: the block must stay alive until the dialog has ended.
    const CommentBlock& comment_;
};

} // namespace

DialogEntry comment_dialog::Entry() {
    return MakeDialogEntry(kDialogComment, kDialogFrame, MSG_COMMENT_TITLE, kDescription);
}

std::optional<CommentChoice> RunCommentDialog(QWidget* owner, const CommentBlock& comment) {
    CommentProcedure procedure(comment);
    return AskTableDialog(kDialogComment, owner, procedure);
}

} // namespace kv
