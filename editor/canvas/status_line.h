#pragma once
// The status text under a document window: in edit mode the mask state, the
// frames a stroke paints, the pointer's pixel and the shape or selection,
// then the size a save would write once known; in preview mode the frame
// number and the preview size.

#include "document_slot.h"

namespace kv {

// Rewrites the edit-mode status text (nothing in preview mode) and clears
// statusPending; the magnifier, when shown, follows the pointer.
void UpdateStatusLine(DocumentSlot& slot);

// The preview-mode text, written when the preview is painted.
void ShowPreviewStatus(DocumentSlot& slot);

} // namespace kv
