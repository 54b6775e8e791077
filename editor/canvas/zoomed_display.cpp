#include "zoomed_display.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

void InvertGridDots(QImage& image, const VisibleRange& range, int zoom, const GridDots& grid) {
    if (!grid.shown || grid.stepX <= 0 || grid.stepY <= 0) {
        return;
    }
    const int height = image.height();
    // First multiples of the steps at or after the view's origin.
    const int32_t firstColumn = (range.firstColumn + grid.stepX - 1) / grid.stepX * grid.stepX;
    const int32_t firstRow = (range.firstRow + grid.stepY - 1) / grid.stepY * grid.stepY;
    for (int32_t row = firstRow; row < range.endRow; row += grid.stepY) {
        // The bottom pel of the pixel's square, counted from the top.
        const int y = height - 1 - (row - range.firstRow) * zoom;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t column = firstColumn; column < range.endColumn; column += grid.stepX) {
            line[(column - range.firstColumn) * zoom] ^= 0x00FFFFFF;
        }
    }
}

} // namespace

const QImage& ZoomedDisplay::render(const QImage& display, const VisibleRange& range, int zoom,
                                    const GridDots& grid) {
    const int columns = std::max(range.endColumn - range.firstColumn, 0);
    const int rows = std::max(range.endRow - range.firstRow, 0);
    const QSize size(columns * zoom, rows * zoom);
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_RGB32);
    }
    if (image_.isNull() || display.format() != QImage::Format_Indexed8 || columns == 0 ||
        rows == 0) {
        return image_;
    }
    const QList<QRgb> table = display.colorTable();
    QRgb colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = i < table.size() ? (table[i] | 0xFF000000u) : 0xFF000000u;
    }
    const int imageHeight = display.height();
    const size_t lineBytes = static_cast<size_t>(size.width()) * sizeof(QRgb);
    for (int r = 0; r < rows; ++r) {
        // Image row firstRow + r is Qt row imageHeight - 1 - (firstRow + r);
        // its square's pels run down from Qt row (rows - 1 - r) x zoom.
        const uchar* in =
            display.constScanLine(imageHeight - 1 - (range.firstRow + r)) + range.firstColumn;
        const int top = (rows - 1 - r) * zoom;
        auto* out = reinterpret_cast<QRgb*>(image_.scanLine(top));
        if (zoom == 1) {
            for (int c = 0; c < columns; ++c) {
                out[c] = colours[in[c]];
            }
        } else {
            QRgb* o = out;
            for (int c = 0; c < columns; ++c) {
                const QRgb colour = colours[in[c]];
                for (int k = 0; k < zoom; ++k) {
                    *o++ = colour;
                }
            }
        }
        for (int k = 1; k < zoom; ++k) {
            std::memcpy(image_.scanLine(top + k), out, lineBytes);
        }
    }
    InvertGridDots(image_, range, zoom, grid);
    return image_;
}

} // namespace kv
