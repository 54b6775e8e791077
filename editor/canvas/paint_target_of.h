#pragma once
// The painting operations' view of a document window's record.

#include "document_slot.h"
#include "paint_target.h"

namespace kv {

// The slot's document, current frame, mask, protected colours, range of
// frames, mask switches, draw colour, pen, shape and polygon, as they are now.
PaintTarget PaintTargetOf(DocumentSlot& slot);

} // namespace kv
