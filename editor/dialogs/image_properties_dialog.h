#pragma once
// The image properties dialog (204): interlacing, user input, delay and
// disposal of an image block.

#include "dialog_entry.h"

namespace kv::image_properties_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kInterlacedBox = 151;
constexpr int kUserInputBox = 155;
constexpr int kDelayEntry = 113;
constexpr int kDisposalRadioFirst = 140; // 140 + disposal method (0 to 3)
constexpr int kDisposalRadioLast = 143;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::image_properties_dialog
