#pragma once
// The document properties dialog (201): the logical screen and the looping
// extension of a document.

#include "dialog_entry.h"
#include "property_choices.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace document_properties_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kWidthEntry = 104;
constexpr int kHeightEntry = 103;
constexpr int kRescaleBox = 152; // rescale the frames to the new size
constexpr int kAspectEntry = 114;
constexpr int kLoopBox = 157; // "Netscape": the looping extension
constexpr int kLoopCountEntry = 115;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace document_properties_dialog

// Runs the dialog modally on the document. OK answers with the fields as
// typed (ApplyDocumentProperties writes them), Cancel with nothing. The
// width and height are kept between 1 and 65535, what a GIF file can hold.
std::optional<DocumentPropertiesChoice> RunDocumentPropertiesDialog(QWidget* owner,
                                                                    const GifDocument& doc);

} // namespace kv
