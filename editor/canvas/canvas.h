#pragma once
// The canvas of a document window: a small frame with a title bar, a border
// and two scroll bars around the "BitmapView" view, which shows the current
// frame. Zoom 0 is preview mode (the whole picture at the preview size, the
// animation can play, no scroll bars); any other zoom is edit mode (each
// image pixel a zoom x zoom square, or below 1x one pel for a block of
// pixels, scrolled by the scroll bars).

#include "document_slot.h"
#include "zoom_levels.h"

#include <QWidget>
#include <cstdint>

namespace kv {

// Creates the canvas frame and its view inside parent (the document
// window's client), stores canvasFrame, canvasView, vertScroll and
// horzScroll, and starts the canvas timer. Returns the view. The slot's
// document and host must be set.
Window* CreateCanvas(DocumentSlot& slot, QWidget* parent);

// Switches between preview mode (zoom 0) and the zooms of edit mode: moves
// the check mark of the zoom items, shows or parks the scroll bars, puts the
// view on the image's top-left corner, asks for a rebuild of the display,
// then has the document window fit its frame and lay out its children
// (which calls FitCanvasToArea).
void SetZoomLevel(DocumentSlot& slot, ZoomLevel level);
// The same for a whole zoom: 0 (preview) to 32.
void SetZoom(DocumentSlot& slot, int zoom);

// Changes the zoom of edit mode without moving the window, keeping the image
// pixel under the view point (x, y) (from the view's top-left corner, as the
// pointer gives it) under that point, as far as the image's edges allow.
void ZoomCanvasAround(DocumentSlot& slot, ZoomLevel level, int x, int y);

// The largest zoom at which the whole image fits the area the document
// window gives the canvas (at least the smallest zoom).
ZoomLevel ZoomFittingRoom(const DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight);

struct CanvasAreaSize {
    int32_t width;
    int32_t height;
    friend bool operator==(const CanvasAreaSize&, const CanvasAreaSize&) = default;
};

// The canvas's part of the document window's layout. Given the area left to
// the canvas frame, in edit mode it shows as many whole zoomed pixels as fit
// (no more than the image has), keeping the view's top-left corner: sets
// the visible range, the scroll maxima and steps and the scroll bars, and
// returns the frame size that holds exactly that view. In preview mode it
// returns the area unchanged. The document window places the canvas frame
// at that size.
CanvasAreaSize FitCanvasToArea(DocumentSlot& slot, int32_t areaWidth, int32_t areaHeight);

} // namespace kv
