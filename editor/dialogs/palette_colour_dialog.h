#pragma once
// The colour dialog (206) of the palette editor: one palette entry edited
// with spin buttons, the colour wheel, the colours in use and named colours.
// Its title is set when it opens.

#include "dialog_entry.h"

namespace kv::palette_colour_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kColoursInUseCombo = 170;
constexpr int kNamedColoursCombo = 171;
constexpr int kSampleText = 180; // shows the colour
constexpr int kRedSpin = 105;
constexpr int kGreenSpin = 106;
constexpr int kBlueSpin = 107;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::palette_colour_dialog
