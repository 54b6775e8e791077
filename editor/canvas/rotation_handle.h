#pragma once
// The rotation handle of the selection: the document window starts it, the
// pointer turns it about the selection's centre on a circle of fixed radius,
// and button 1 turns the selected pixels by its angle.

#include "canvas_coordinates.h"
#include "document_slot.h"

class QWidget;

namespace kv {

// Starts the handle over the selection (pivot at its centre, the arm pointing
// right, half the selection's diagonal long, the pointer on its end), or
// stops it when it is already shown. Nothing without a selection.
void ToggleRotationHandle(DocumentSlot& slot);

// The pointer at pixel: the arm turns towards it, keeping its length, and
// the pointer is pinned to the arm's end.
void TrackRotationHandle(DocumentSlot& slot, CanvasPoint pixel);

// Button 1 released: the selected rectangle is turned by the arm's angle and
// centred on the pivot, in the frames of the range, as one step of the
// history; the handle goes. Returns 0, or 1 after reporting a failure.
int ReleaseRotationHandle(DocumentSlot& slot, QWidget* owner);

} // namespace kv
