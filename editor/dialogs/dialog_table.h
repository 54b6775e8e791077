#pragma once
// The editor's dialogs: one entry per dialog with its frame, title and layout
// description, and the templates built from them at start-up.

#include "dialog_entry.h"
#include "layout_texts.h"

#include <span>

namespace kv {

// The 16 dialogs in layout order (212, 207, 208, 209, 210, 206, 203, 200, 205,
// 204, 214, 201, 213, 202, 4099, 215).
std::span<DialogEntry> DialogTable();

// Lays out every dialog of the table with the given texts. Called once at
// start-up, after the catalogue is loaded. Returns kErrNone, or kErrMemory
// when memory runs out (the rest get no template).
ErrorCode BuildDialogTemplates(const DialogTextLookup& texts = CatalogueDialogText);

// The template of a dialog after BuildDialogTemplates; null for an unknown id
// or a dialog not laid out.
const DialogTemplate* FindDialogTemplate(int dialogId);

} // namespace kv
