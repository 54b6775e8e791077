#pragma once
// The visible part of the display bitmap as the window shows it in edit
// mode: each image pixel a zoom x zoom square (below 1x, one pel for each
// block of pixels), nearest neighbour, never smoothed; neighbouring frames
// blended in faintly where they differ (onion skin), lines between the
// pixels from 6x up (pixel grid), and the grid dots inverted on top.
// Rendered into one buffer kept from paint to paint, from the visible
// pixels only, so that a repaint costs one pass over the visible pels and
// one copy onto the window, whatever the image's size.

#include "frame_access.h"

#include <QImage>
#include <cstdint>
#include <span>

namespace kv {

struct VisibleRange {
    int32_t firstColumn;
    int32_t firstRow; // rows count from the bottom of the image
    int32_t endColumn;
    int32_t endRow;
};

// zoom pels for every zoomOut pixels.
struct DisplayScale {
    int zoom = 1;
    int zoomOut = 1;
};

struct GridDots {
    bool shown = false;
    int32_t stepX = 0; // image pixels between dots
    int32_t stepY = 0;
};

// A neighbouring frame shown through the current one: its colour indices
// (rows bottom-up, stride bytes apart, the display's size) and how strongly
// it shows, 0 (not at all) to 255.
struct OnionLayer {
    FrameReader frame; // held while the view is painted
    int alpha = 0;
};

struct DisplayOverlays {
    GridDots grid;
    bool pixelGrid = false;            // lines between pixels, from kPixelGridZoom up
    std::span<const OnionLayer> onion; // blended in this order
};

// The smallest zoom that shows the pixel grid: below it the lines would
// cover too much of each pixel.
constexpr int kPixelGridZoom = 6;

class ZoomedDisplay {
  public:
    // display: the display bitmap (8-bit indexed, top-down as Qt keeps it).
    // The result covers the range: (endColumn - firstColumn) x zoom /
    // zoomOut by (endRow - firstRow) x zoom / zoomOut pels, rounded up, and
    // is valid until the next call. A grid dot marks every pixel whose
    // column and row are multiples of the grid steps, at the bottom-left
    // pel of its square, so that the dots sit where snapping puts points.
    const QImage& render(const QImage& display, const VisibleRange& range, DisplayScale scale,
                         const DisplayOverlays& overlays);

  private:
    QImage image_;
};

} // namespace kv
