#pragma once
// Hints published by the windows inside a document window.

#include "document_slot.h"

namespace kv {

// Publishes hint for the hint window while the document window is active
// and the hint window is on; otherwise leaves the published hint alone.
void PublishHint(DocumentSlot& slot, int hint);

// Publishes hint whatever the state (the hints of the dialogs).
void PublishDialogHint(DocumentSlot& slot, int hint);

} // namespace kv
