#pragma once
// Catalogue texts into windows: menu item texts and states, formatted window
// titles and list lines. Formatted texts are cut to the size of their buffer
// (never at the middle of a UTF-8 character), never overflow.

#include "text_format.h"

#include <QWidget>
#include <cstddef>

namespace kv {

class Menu;

// Buffer sizes of the formatting helpers, terminator included.
constexpr size_t kWindowTextBufferSize = 360;
constexpr size_t kListLineBufferSize = 1024;
constexpr size_t kMessageBoxBufferSize = 260;

// Every row of the menu text table for menuNumber sets its item's text.
void SetMenuTexts(Menu& menu, int menuNumber);
// The text of item id of menu menuNumber as a tooltip or label shows it:
// without its mnemonic, its key after it in parentheses ("Pencil (P)").
// Empty when the table has no such item.
QString MenuItemLabel(int menuNumber, int id);
// Item id anywhere in the menu, submenus included.
void SetMenuItemEnabled(Menu& menu, int id, bool enabled);
void SetMenuItemChecked(Menu& menu, int id, bool checked);

// The window's own text (a frame's or dialog's title, a control's text).
void SetWindowTextF(QWidget* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same for the window's parent: given a client, this titles its frame.
// A window without a parent (on the desktop) changes nothing.
void SetOwnerTextF(QWidget* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends a line at the end of a list box.
void ListBoxAddF(QWidget* listBox, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace kv
