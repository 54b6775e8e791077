#pragma once
// The bracket around every long operation on a document: the wait pointer
// shows and the canvas takes no pointer or key input until it ends. Busy
// periods do not nest: one pointer is remembered for the whole program.

#include "document_slot.h"

namespace kv {

void BeginBusy(DocumentSlot& slot);
void EndBusy(DocumentSlot& slot);

} // namespace kv
