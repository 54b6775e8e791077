#pragma once
// The display bitmap of a canvas: the current frame as 8-bit colour indices
// (displayBuffer, rows bottom-up) and the image the view stretches onto the
// window (displayBitmap, the document's palette as its colour table). Frames
// reach the window only through it.

#include "document_slot.h"

#include <cstdint>

namespace kv {

// Copies rows firstRow <= r < endRow, columns firstColumn <= c < endColumn
// of the current frame into displayBuffer. In edit mode, while the mask is
// active or edited, protected pixels show their contrast colour instead.
// Without a current frame the part shows colour 0.
void CopyDisplayRows(DocumentSlot& slot, int32_t firstRow, int32_t endRow, int32_t firstColumn,
                     int32_t endColumn);

// Selects the frame numbered currentFrame (through the document window, so
// that the time line and the block list follow), sizes the display buffer
// and makes a new display bitmap of the frame with the present palette.
// Returns 0, or reports the failure (out of memory, no bitmap) and returns
// its error code, leaving the canvas without a display bitmap.
int RebuildDisplay(DocumentSlot& slot);

// Copies the whole current frame into the existing display bitmap. When the
// canvas size no longer matches the bitmap, rebuilds it instead.
void RefreshDisplay(DocumentSlot& slot);

// When the document closes: frees the display and the text tool's buffer,
// stops the canvas timer and playing, destroys the canvas frame and clears
// every handle of the canvas.
void ReleaseDisplay(DocumentSlot& slot);

} // namespace kv
