#pragma once
// The About dialog (203): the program's title and three fixed lines.

#include <QWidget>

namespace kv {

// Runs the dialog modally until its OK button closes it.
void RunAboutDialog(QWidget* owner);

} // namespace kv
