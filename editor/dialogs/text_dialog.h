#pragma once
// The text dialog (207) of the text tool: the text to stamp, a table of
// every character of the font to pick from, and the font button.

#include "dialog_entry.h"

namespace kv::text_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kTextEntry = 122;    // the text
constexpr int kCharacterSet = 452; // 16 x 16 characters of the font
constexpr int kFontButton = 204;   // chooses the font

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::text_dialog
