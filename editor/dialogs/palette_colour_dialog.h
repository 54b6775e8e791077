#pragma once
// The colour dialog (206) of the palette editor: one palette entry edited
// with spin buttons, the colour wheel, the colours in use and named colours.
// Its title is set when it opens.

#include "colour_lists.h"
#include "dialog_entry.h"
#include "gif_document.h"

#include <QWidget>
#include <optional>
#include <span>

namespace kv {

class Dialog;

namespace palette_colour_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kColoursInUseCombo = 170;
constexpr int kNamedColoursCombo = 171;
constexpr int kSampleText = 180; // shows the colour
constexpr int kRedSpin = 105;
constexpr int kGreenSpin = 106;
constexpr int kBlueSpin = 107;
constexpr int kPreviewButton = 59;
constexpr int kColourWheel = 600; // created when the dialog opens

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace palette_colour_dialog

// Appends the text of each record to a list or combo box, up to the first
// record whose text is empty.
void FillListFromTexts(QWidget* list, std::span<const ColourRecord> records);

// Shows a colour in the spin buttons and the sample, and in the wheel when
// withWheel is set.
void SetColourControls(Dialog& dialog, bool withWheel, int red, int green, int blue);

// Runs the dialog on palette entry index (0 to 255) of the document, whose
// use counts it brings up to date to show them. OK answers with the colour
// chosen, Cancel with nothing; the palette is left as it is.
std::optional<Rgb> RunPaletteColourDialog(QWidget* owner, GifDocument& doc, int index);

} // namespace kv
