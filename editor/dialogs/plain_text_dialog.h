#pragma once
// The plain-text extension dialog (202): the text grid, its colours, the
// graphic control extension that goes with it, and the text.

#include "dialog_entry.h"
#include "property_choices.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace plain_text_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kGridTopEntry = 101;
constexpr int kGridLeftEntry = 102;
constexpr int kGridHeightEntry = 103;
constexpr int kGridWidthEntry = 104;
constexpr int kTransparentRedEntry = 105; // the transparent index's colour
constexpr int kTransparentGreenEntry = 106;
constexpr int kTransparentBlueEntry = 107;
constexpr int kForegroundRedEntry = 108; // the foreground index's colour
constexpr int kForegroundGreenEntry = 109;
constexpr int kForegroundBlueEntry = 110;
constexpr int kCellHeightEntry = 111;
constexpr int kCellWidthEntry = 112;
constexpr int kDelayEntry = 113;
constexpr int kTransparentIndexEntry = 116;
constexpr int kBackgroundRedEntry = 117; // the background index's colour
constexpr int kBackgroundGreenEntry = 118;
constexpr int kBackgroundBlueEntry = 119;
constexpr int kBackgroundIndexEntry = 120;
constexpr int kForegroundIndexEntry = 121;
constexpr int kDisposalRadioFirst = 140; // 140 + disposal method (0 to 3)
constexpr int kDisposalRadioLast = 143;
constexpr int kTransparentBox = 153;
constexpr int kUserInputBox = 155;
constexpr int kControlBox = 156; // the block has a graphic control extension
constexpr int kTextMle = 160;    // the text, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace plain_text_dialog

// Runs the dialog on a plain-text extension block of the document. OK
// answers with its fields, its text and the global colours with those of
// its indices as typed (ApplyPlainText writes them), Cancel with nothing.
// The colour fields show the colour of the index beside them and follow it
// when another index is typed.
std::optional<PlainTextChoice> RunPlainTextDialog(QWidget* owner, const GifDocument& doc,
                                                  const PlainTextBlock& block);

} // namespace kv
