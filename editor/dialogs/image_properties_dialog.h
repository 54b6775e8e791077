#pragma once
// The image properties dialog (204): interlacing, user input, delay and
// disposal of an image block.

#include "dialog_entry.h"
#include "property_choices.h"

#include <QWidget>
#include <optional>

namespace kv {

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

// Runs the dialog on an image of the slot's document. OK answers with the
// four fields (ApplyImageProperties writes them), Cancel with nothing. The
// disposal buttons are offered only while the animation has fewer than two
// images (the writer chooses the disposal of the others).
std::optional<ImagePropertiesChoice> RunImagePropertiesDialog(QWidget* owner, DocumentSlot& slot,
                                                              const ImageBlock& image);

} // namespace kv
