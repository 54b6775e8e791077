#pragma once
// The comment dialog (200): the text of a comment block.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

class ChangeStep;
struct DocumentSlot;

namespace comment_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kTextMle = 160; // the comment, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace comment_dialog

// Runs the dialog on the slot's selected block, a comment. OK stores the
// edited text as one step of the document's history and returns 1; Cancel
// changes nothing and returns 0.
int RunCommentDialog(QWidget* owner, DocumentSlot& slot);
// The same, recording into a step the caller holds and commits.
int RunCommentDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step);

} // namespace kv
