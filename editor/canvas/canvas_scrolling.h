#pragma once
// Moving the visible part of the image with the canvas's scroll bars (and
// the keys that stand for them). Commands are the scroll bars' (kv::scroll):
// line and page steps, and the slider's end position; the others do nothing.
// Every call ends by setting the scroll bar and asking for a repaint.

#include "document_slot.h"

namespace kv {

// Vertical positions count from the top of the image: position 0 shows the
// top rows, vertScrollMax the bottom ones.
void ScrollCanvasVertically(DocumentSlot& slot, int command, int position);
// Horizontal positions are the first visible column.
void ScrollCanvasHorizontally(DocumentSlot& slot, int command, int position);

// A scroll bar's command as the view takes it: only in edit mode, and only
// along an axis the image does not fit.
void ScrollCanvas(DocumentSlot& slot, bool vertical, int command, int position);

// The scroll bars as the visible range and the scroll maxima stand.
void SetCanvasScrollBars(DocumentSlot& slot);

} // namespace kv
