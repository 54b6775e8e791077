#pragma once
// The grid dialog (214): a document's horizontal and vertical grid steps.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

struct DocumentSlot;

namespace grid_steps_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kStepXSpin = 104;
constexpr int kStepYSpin = 103;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace grid_steps_dialog

// Runs the dialog on the slot's grid steps (2 to 99 pixels each). OK
// stores them in gridStepX and gridStepY and returns 1; Cancel changes
// nothing and returns 0. The steps belong to the view, not to the
// document: they are not part of its history.
int RunGridStepsDialog(QWidget* owner, DocumentSlot& slot);

} // namespace kv
