#pragma once
// What the canvas view shows. Edit mode: the visible part of the display
// bitmap at the zoom, black beyond the image, the grid dots, and over them
// the outline and preview of the shape being drawn, the brush, the rotation
// handle or the selection, all drawn from the slot's fields. Preview mode:
// the whole display bitmap scaled to the preview size and centred, with the
// frame number and size in the status line.

#include "document_slot.h"
#include "zoomed_display.h"

#include <QPainter>

namespace kv {

// Paints a view of width x height pels; zoomed keeps its buffer between
// paints.
void PaintCanvas(DocumentSlot& slot, QPainter& painter, int width, int height,
                 ZoomedDisplay& zoomed);

} // namespace kv
