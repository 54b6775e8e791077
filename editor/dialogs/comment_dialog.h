#pragma once
// The comment dialog (200): the text of a comment block.

#include "dialog_entry.h"
#include "property_choices.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace comment_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kTextMle = 160; // the comment, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace comment_dialog

// Runs the dialog on a comment block: OK answers with the edited text
// (ApplyComment writes it), Cancel with nothing.
std::optional<CommentChoice> RunCommentDialog(QWidget* owner, const CommentBlock& comment);

} // namespace kv
