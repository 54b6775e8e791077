#pragma once
// The zooms of edit mode and the conversions between image pixels and
// window units they imply. A zoom is a ratio: zoom pels for every zoomOut
// image pixels. From 1x up zoomOut is 1 and each pixel is a zoom x zoom
// square; below 1x (zoom 1, zoomOut 2 or 4) each pel shows one pixel of
// every zoomOut x zoomOut block, so that images larger than the screen fit.

#include "document_slot.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kv {

struct ZoomLevel {
    int16_t zoom;    // pels per zoomOut pixels; 0 is preview mode
    int16_t zoomOut; // pixels per zoom pels; 1 from 1x up
    friend bool operator==(const ZoomLevel&, const ZoomLevel&) = default;
};

// Every zoom of edit mode, smallest first, and the menu command of each.
struct ZoomStep {
    ZoomLevel level;
    int command;
};
std::span<const ZoomStep> ZoomSteps();

// The slot's zoom as a level.
ZoomLevel ZoomOf(const DocumentSlot& slot);
// The menu command that chooses level; preview mode is command 51.
int ZoomCommand(ZoomLevel level);
// The level a zoom command chooses, if it is one.
std::optional<ZoomLevel> ZoomOfCommand(int command);
// The next step in or out from the slot's zoom (edit mode), or the same
// level at the end of the steps.
ZoomLevel NextZoomIn(ZoomLevel level);
ZoomLevel NextZoomOut(ZoomLevel level);

// Whether a shows the image smaller than b.
bool ZoomBelow(ZoomLevel a, ZoomLevel b);

// Image pixels to window units at the slot's zoom, and back (rounded down,
// negative values too, so that a window point always falls in one pixel).
int32_t PelsFromPixels(const DocumentSlot& slot, int32_t pixels);
int32_t PixelsFromPels(const DocumentSlot& slot, int32_t pels);

} // namespace kv
