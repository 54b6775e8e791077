#pragma once
// The speed dialog (216): the chosen frames play a factor faster (or
// slower), or every one of them gets the same delay. Delays below the
// minimum are raised when the command applies the choice; the dialog says so.

#include "dialog_entry.h"

#include <QWidget>
#include <cstdint>
#include <optional>

namespace kv {

namespace speed_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kFactorRadio = 101;
constexpr int kFactorEntry = 102; // a decimal number; a comma is taken as the point
constexpr int kDelayRadio = 103;
constexpr int kDelayEntry = 104; // hundredths of a second, 0 to 65535

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace speed_dialog

// What OK chose.
struct SpeedChoice {
    bool setDelay = false; // every delay set to delay; else divided by factor
    double factor = 1;     // above 0: 2 plays twice as fast, 0.5 half as fast
    uint16_t delay = 0;
};

// Runs the dialog with the factor (or, with startWithDelay, the delay)
// chosen; the delay field shows delay to begin with. A factor that is not a
// number above 0 or a delay out of range is refused with a message and the
// dialog stays open. Cancel answers nothing. The dialog changes no delay.
std::optional<SpeedChoice> RunSpeedDialog(QWidget* owner, bool startWithDelay, uint16_t delay);

// The factor typed: "2", "1.5" or "1,5"; nothing when the text is not a
// finite number above 0.
std::optional<double> ReadSpeedFactor(const QString& text);

} // namespace kv
