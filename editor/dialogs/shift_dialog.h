#pragma once
// The shift dialog (213): moves the contents of the selection by 1 or 5
// pixels, wrapping around or filling with index 0. It has no title.

#include "dialog_entry.h"

class QWidget;

namespace kv {

struct DocumentSlot;

namespace shift_dialog {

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

} // namespace shift_dialog

// Shifts the selection of the slot's document once, as button (205 to 212)
// asks, in every frame of the slot's range, as one step of the history; sets
// refreshPending and tells the document window. Nothing without a selection.
void ShiftSelectionOnce(DocumentSlot& slot, int button, bool wrap);

// Runs the dialog modally (hint 49). Each button press, or arrow key (with
// Shift: by 5), shifts once and the dialog stays open until closed.
void RunShiftDialog(QWidget* owner, DocumentSlot& slot);

} // namespace kv
