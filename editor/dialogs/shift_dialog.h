#pragma once
// The shift dialog (213): moves the contents of the selection by 1 or 5
// pixels, wrapping around or filling with index 0. It has no title.

#include "dialog_entry.h"

namespace kv::shift_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kWrapRadio = 140; // pixels pushed out come back on the other side
constexpr int kFillRadio = 141; // freed pixels become index 0
constexpr int kUpButton = 205;  // by 1 pixel
constexpr int kDownButton = 206;
constexpr int kRightButton = 207;
constexpr int kLeftButton = 208;
constexpr int kUpFiveButton = 209; // by 5 pixels
constexpr int kDownFiveButton = 210;
constexpr int kRightFiveButton = 211;
constexpr int kLeftFiveButton = 212;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::shift_dialog
