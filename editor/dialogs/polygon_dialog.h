#pragma once
// The polygon dialog (208) of the polygon tool: its number of sides and its
// angle.

#include "dialog_entry.h"

namespace kv::polygon_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kSidesSpin = 124;
constexpr int kAngleSpin = 125;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::polygon_dialog
