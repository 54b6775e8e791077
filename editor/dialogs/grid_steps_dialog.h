#pragma once
// The grid dialog (214): a document's horizontal and vertical grid steps.

#include "dialog_entry.h"

namespace kv::grid_steps_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kStepXSpin = 104;
constexpr int kStepYSpin = 103;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::grid_steps_dialog
