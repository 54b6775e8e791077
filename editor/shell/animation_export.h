#pragma once
// File > Export: the whole animation written in a format chosen in the file
// dialog (export_formats.h), WebP with the options of its own small dialog.
// Export is not Save As: the document keeps its file name, its modified
// state and its pixels (a copy is written).

#include "document_files.h"
#include "document_slot.h"

namespace kv {

// Asks for the name and type (and, for WebP, the options), then writes;
// a failure is reported. kCancelled when the user cancelled a dialog.
FileOutcome ExportAnimation(DocumentSlot& slot);

} // namespace kv
