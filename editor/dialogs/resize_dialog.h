#pragma once
// The resize dialog (218): the animation's new size, in pixels or as a
// percentage of its present size, with the proportions kept or not, and how
// pixels are scaled (nearest for pixel art, smooth for photos).

#include "dialog_entry.h"
#include "sequence_edits.h"

#include <QWidget>
#include <cstdint>
#include <optional>

namespace kv {

namespace resize_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kPixelsRadio = 101;
constexpr int kWidthSpin = 102; // 1 to 65535
constexpr int kHeightSpin = 103;
constexpr int kPercentRadio = 104;
constexpr int kPercentSpin = 105; // 1 to 1000
constexpr int kKeepAspectBox = 106;
constexpr int kNearestRadio = 107;
constexpr int kSmoothRadio = 108;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace resize_dialog

// What OK chose.
struct ResizeChoice {
    uint32_t width;
    uint32_t height;
    ResizeFilter filter;
};

// The size a percentage of width x height gives, each side at least 1.
ResizeChoice PercentOfSize(uint32_t width, uint32_t height, int percent, ResizeFilter filter);

// Runs the dialog for an animation of width x height. With the proportions
// kept, a new width gives the height that keeps them and back; the
// percentage shows the size it gives. A size beyond 65535 is refused with a
// message and the dialog stays open. Cancel answers nothing; the dialog
// scales nothing.
std::optional<ResizeChoice> RunResizeDialog(QWidget* owner, uint32_t width, uint32_t height);

} // namespace kv
