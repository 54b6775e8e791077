#pragma once
// The About dialog (203): the program's title and three fixed lines.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

namespace about_dialog {
// Frame, title and layout description of the dialog. Its only control is
// the OK button (kDidOk).
DialogEntry Entry();
} // namespace about_dialog

// Runs the dialog modally until its OK button closes it.
void RunAboutDialog(QWidget* owner);

} // namespace kv
