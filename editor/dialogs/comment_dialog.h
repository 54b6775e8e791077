#pragma once
// The comment dialog (200): the text of a comment block.

#include "dialog_entry.h"

namespace kv::comment_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kTextMle = 160; // the comment, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::comment_dialog
