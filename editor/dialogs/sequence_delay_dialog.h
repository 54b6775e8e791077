#pragma once
// The delay of the frames of an animation made from several pictures (220),
// asked before they are read.

#include "dialog_entry.h"

#include <QWidget>
#include <cstdint>
#include <optional>

namespace kv {

namespace sequence_delay_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kDelayEntry = 101; // hundredths of a second, 0 to 65535

DialogEntry Entry();

} // namespace sequence_delay_dialog

// The delay proposed first, in hundredths of a second.
constexpr uint16_t kFirstSequenceDelay = 10;

// Runs the dialog showing delay; the delay OK chose, nothing on Cancel. A
// delay out of range is refused with a message and the dialog stays open.
std::optional<uint16_t> RunSequenceDelayDialog(QWidget* owner, uint16_t delay);

} // namespace kv
