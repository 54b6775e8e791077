#pragma once
// Moving the visible part of the image with the canvas's scroll bars, the
// keys that stand for them and the mouse wheel. Commands are the scroll
// bars' (kv::scroll): line and page steps, the slider while it is dragged
// and where it is let go; the others do nothing. Every move ends by setting
// the scroll bar and asking for a repaint.

#include "document_slot.h"

namespace kv {

// Vertical positions count from the top of the image: position 0 shows the
// top rows (the last rows of the frame buffers, which are stored bottom-up),
// vertScrollMax the bottom ones.
void ScrollCanvasVertically(DocumentSlot& slot, int command, int position);
// Horizontal positions are the first visible column.
void ScrollCanvasHorizontally(DocumentSlot& slot, int command, int position);

// A scroll bar's command as the view takes it: only in edit mode, and only
// along an axis the image does not fit.
void ScrollCanvas(DocumentSlot& slot, bool vertical, int command, int position);

// Moves the view by whole image pixels: right and up for positive values,
// kept within the image (edit mode).
void ScrollCanvasBy(DocumentSlot& slot, int32_t columns, int32_t rows);

// Sizes the visible range for a view of width x height pels at the slot's
// zoom: as many pixels as fit, no more than the image has. The range keeps
// its top-left corner where the image allows. Sets the scroll maxima, the
// steps (a line is a tenth of the view, a page the whole view) and the
// scroll bars. Edit mode only.
void SetVisibleRange(DocumentSlot& slot, int32_t width, int32_t height);

// Puts the view on the image's top-left corner (before SetVisibleRange).
void ShowTopLeft(DocumentSlot& slot);

// The scroll bars as the visible range and the scroll maxima stand.
void SetCanvasScrollBars(DocumentSlot& slot);

} // namespace kv
