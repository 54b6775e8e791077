#pragma once
// The selection commands a document window gives its canvas: flipping and
// shifting the selected box, copying and cutting it, copying a whole frame, and pasting
// the clipboard's picture, which the user places with the mouse. The
// clipboard carries ordinary images, so pictures go to and come from any
// other program. Every change to the document is one step of its history.

#include "document_slot.h"
#include "selection_shift.h"

#include <cstdint>
#include <vector>

class QWidget;

namespace kv {

// Mirrors the selected box of the current frame (FlipMode 1, 2 or 3).
void FlipSelectedBox(DocumentSlot& slot, int mode);

// Shifts the contents of the selection box once (ShiftSelection) in every
// frame of the slot's range, as one step of the history; sets refreshPending
// and tells the document window. Nothing without a selection.
void ShiftSelectedBox(DocumentSlot& slot, ShiftDirection direction, int pixels, bool wrap);

// Puts the selected box of the current frame on the clipboard, in the
// palette's colours. An empty selection copies nothing. Returns 0, or 1 after
// reporting a failure.
int CopySelection(DocumentSlot& slot);

// Copies the selected box, then empties it to index 0 in the current frame
// (whatever the mask and the range of frames).
int CutSelection(DocumentSlot& slot);

// Puts the whole of image (a frame of the slot's document) on the clipboard.
int CopyFrameToClipboard(DocumentSlot& slot, const ImageBlock* image);

// The clipboard's picture scaled to width × height and matched to the
// document's palette, which may gain colours: width × height indices in out,
// rows bottom-up. Returns 1, or 0 when the clipboard holds no picture or
// memory ran out (reported to owner).
int ReadClipboardBitmap(QWidget* owner, GifDocument* document, int32_t width, int32_t height,
                        std::vector<uint8_t>& out);

// Starts placing the clipboard's picture: a box of its size (cut to the
// visible part of the image) from the view's bottom-left pixel, following
// the pointer in move mode until a click places it. Only in edit mode, with
// a picture on the clipboard and the mask not being edited. Returns whether
// the placement started.
bool StartPastePlacement(DocumentSlot& slot);

// Writes the clipboard's picture, scaled to the box, into the current frame
// at the box, through the mask; a palette that gains colours is part of the
// same step. Returns whether it was placed: not for an empty box or
// clipboard, nor after a failure (reported).
bool PlaceClipboardBitmap(DocumentSlot& slot);

} // namespace kv
