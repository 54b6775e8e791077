#pragma once
// The text dialog (207) of the text tool: the text to stamp, a table of
// every character of the font to pick from, and the font button.

#include "dialog_entry.h"
#include "document_slot.h"

#include <functional>

class QWidget;

namespace kv {

namespace text_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kTextEntry = 122;    // the text
constexpr int kCharacterSet = 452; // 16 x 16 characters of the font
constexpr int kFontButton = 204;   // chooses the font
constexpr int kFontNameText = 205; // the font's name and size

// Frame, title and layout description of the dialog.
DialogEntry Entry();

// The character cell (row, column), both from 1, shows: code
// 16 x (row - 1) + (column - 1), read as Latin-1.
int CharacterOfCell(int row, int column);

} // namespace text_dialog

// The slot's textBuffer holds up to kTextBufferSize characters as UTF-8,
// zero-terminated: this many bytes.
constexpr int kTextBufferBytes = kTextBufferSize * 4 + 1;

// Runs the dialog modally over the slot's font and text. A click on a
// character cell types its character into the entry field; the font button
// calls chooseFont (with the dialog as owner) and shows the new font. OK
// copies the entry (at most kTextBufferSize characters) into textBuffer,
// which must exist, and returns true; Cancel changes nothing.
bool RunTextDialog(QWidget* owner, DocumentSlot& slot,
                   const std::function<bool(QWidget* owner)>& chooseFont);

} // namespace kv
