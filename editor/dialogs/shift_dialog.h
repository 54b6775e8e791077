#pragma once
// The shift dialog (213): moves the contents of the selection by 1 or 5
// pixels, wrapping around or filling with index 0. It has no title.

#include "dialog_entry.h"
#include "selection_shift.h"

#include <functional>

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

// One press of a shift button: which way, by how many pixels, and whether
// what is pushed out comes back on the other side.
struct ShiftChoice {
    ShiftDirection direction;
    int pixels;
    bool wrap;
};

// Runs the dialog modally (hint 49). Each button press, or arrow key (with
// Shift: by 5), is handed to shift at once, and the dialog stays open until
// closed; it moves no pixel itself.
void RunShiftDialog(QWidget* owner, DocumentSlot& slot,
                    const std::function<void(const ShiftChoice&)>& shift);

} // namespace kv
