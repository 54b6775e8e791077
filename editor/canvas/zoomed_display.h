#pragma once
// The visible part of the display bitmap as the window shows it in edit
// mode: each image pixel a zoom x zoom square, nearest neighbour, never
// smoothed, with the grid dots inverted on top. Rendered into one buffer
// that is kept from paint to paint, so that a repaint costs one pass over
// the visible pixels and one copy onto the window.

#include <QImage>
#include <cstdint>

namespace kv {

struct VisibleRange {
    int32_t firstColumn;
    int32_t firstRow; // rows count from the bottom of the image
    int32_t endColumn;
    int32_t endRow;
};

struct GridDots {
    bool shown = false;
    int32_t stepX = 0; // image pixels between dots
    int32_t stepY = 0;
};

class ZoomedDisplay {
  public:
    // display: the display bitmap (8-bit indexed, top-down as Qt keeps it).
    // The result is (endColumn - firstColumn) x zoom by (endRow - firstRow)
    // x zoom pels, valid until the next call. A dot marks every pixel whose
    // column and row are multiples of the grid steps, at the bottom-left pel
    // of its square, so that the dots sit where snapping puts points.
    const QImage& render(const QImage& display, const VisibleRange& range, int zoom,
                         const GridDots& grid);

  private:
    QImage image_;
};

} // namespace kv
