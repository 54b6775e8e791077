#pragma once
// The image properties dialog (204): interlacing, user input, delay and
// disposal of an image block.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

class ChangeStep;
struct DocumentSlot;

namespace image_properties_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kInterlacedBox = 151;
constexpr int kUserInputBox = 155;
constexpr int kDelayEntry = 113;
constexpr int kDisposalRadioFirst = 140; // 140 + disposal method (0 to 3)
constexpr int kDisposalRadioLast = 143;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace image_properties_dialog

// Runs the dialog on the slot's selected block, an image. OK writes what
// changed as one step of the document's history, has the time line
// recompute its totals when the delay changed, and returns 1; Cancel
// changes nothing and returns 0. The disposal buttons are offered only
// while the animation has fewer than two images (the writer chooses the
// disposal of the others).
int RunImagePropertiesDialog(QWidget* owner, DocumentSlot& slot);
// The same, recording into a step the caller holds and commits.
int RunImagePropertiesDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step);

} // namespace kv
