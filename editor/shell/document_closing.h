#pragma once
// Closing documents: the question asked before a changed animation is
// closed, and closing every document at once.

#include "document_slot.h"
#include "main_window_state.h"

#include <QWidget>

namespace kv {

// Closes the slot's document. A changed one asks first whether to save it:
// Yes saves (and the window stays when the file was not written), No
// discards the changes, Cancel keeps the window. True when it was closed.
bool CloseDocumentAsking(DocumentSlot& slot, QWidget* owner);

// Saves every changed document without asking (an untitled one through the
// Save As dialog), then closes it; a document that could not be saved stays
// open.
void SaveAndCloseAll(MainWindowState& state);

// Closes every document, asking for each changed one in slot order; false
// (and the rest stay open) when the user cancelled one question.
bool CloseAllDocumentsAsking(MainWindowState& state);

} // namespace kv
