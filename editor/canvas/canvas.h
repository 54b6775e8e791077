#pragma once
// The canvas of a document window: a small frame with a title bar, a border
// and two scroll bars around the "BitmapView" view, which shows the current
// frame. Zoom 0 is preview mode (the whole picture at the preview size, the
// animation can play, no scroll bars); zoom 1 to 4 is edit mode (each image
// pixel a zoom x zoom square, scrolled by the scroll bars).

#include "document_slot.h"

#include <QWidget>
#include <cstdint>

namespace kv {

// Creates the canvas frame and its view inside parent (the document
// window's client), stores canvasFrame, canvasView, vertScroll and
// horzScroll, and starts the canvas timer. Returns the view. The slot's
// document and host must be set.
Window* CreateCanvas(DocumentSlot& slot, QWidget* parent);

// Switches between preview mode (0) and edit mode (1 to 4): moves the check
// mark of the scale items 51 to 55, shows or parks the scroll bars, asks for
// a rebuild of the display, then has the document window fit its frame and
// lay out its children (which calls FitCanvasToArea).
void SetZoom(DocumentSlot& slot, int zoom);

struct CanvasAreaSize {
    int32_t width;
    int32_t height;
    friend bool operator==(const CanvasAreaSize&, const CanvasAreaSize&) = default;
};

// The canvas's part of the document window's layout. Given the area left to
// the canvas frame, in edit mode it shows as many whole zoomed pixels as fit
// (no more than the image has), from the image's bottom-left corner: sets
// the visible range, the scroll maxima and steps and the scroll bars, and
// returns the frame size that holds exactly that view. In preview mode it
// returns the area unchanged. The document window places the canvas frame
// at that size.
CanvasAreaSize FitCanvasToArea(DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight);

} // namespace kv
