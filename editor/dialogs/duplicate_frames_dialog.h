#pragma once
// The duplicate frames dialog (217): how alike a frame must be to the one
// before it to be merged into it, exactly or within a tolerance (a share of
// the pixels that may differ by more than a colour difference).

#include "dialog_entry.h"
#include "sequence_edits.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace duplicate_frames_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kExactRadio = 101;
constexpr int kTolerantRadio = 102;
constexpr int kPixelsSpin = 103;     // percent of the canvas's pixels, 0 to 100
constexpr int kDifferenceSpin = 104; // per channel, 0 to 255

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace duplicate_frames_dialog

// Runs the dialog; OK answers with the tolerance (0, 0 for exactly equal
// frames), Cancel with nothing. The dialog merges no frame.
std::optional<DuplicateTolerance> RunDuplicateFramesDialog(QWidget* owner);

} // namespace kv
