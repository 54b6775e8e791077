#include "zoomed_display.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv {

namespace {

// Pels covering n pixels, rounded up.
int PelsCovering(int pixels, DisplayScale scale) {
    return (pixels * scale.zoom + scale.zoomOut - 1) / scale.zoomOut;
}

// Lines between pixels: darker on light colours, lighter on dark ones, so
// that they show on every colour without hiding it.
QRgb GridLineColour(QRgb colour) {
    const int r = qRed(colour);
    const int g = qGreen(colour);
    const int b = qBlue(colour);
    if (r * 299 + g * 587 + b * 114 >= 128 * 1000) {
        return qRgb(r * 5 / 8, g * 5 / 8, b * 5 / 8);
    }
    return qRgb(r + (255 - r) * 3 / 8, g + (255 - g) * 3 / 8, b + (255 - b) * 3 / 8);
}

QRgb Blend(QRgb under, QRgb over, int alpha) {
    const auto mix = [alpha](int a, int b) { return a + ((b - a) * alpha) / 255; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)),
                mix(qBlue(under), qBlue(over)));
}

void InvertGridDots(QImage& image, const VisibleRange& range, DisplayScale scale,
                    const GridDots& grid) {
    if (!grid.shown || grid.stepX <= 0 || grid.stepY <= 0) {
        return;
    }
    const int height = image.height();
    // First multiples of the steps at or after the view's origin.
    const int32_t firstColumn = (range.firstColumn + grid.stepX - 1) / grid.stepX * grid.stepX;
    const int32_t firstRow = (range.firstRow + grid.stepY - 1) / grid.stepY * grid.stepY;
    // Below 1x several dots may fall on one pel: it is inverted once.
    int lastY = -1;
    for (int32_t row = firstRow; row < range.endRow; row += grid.stepY) {
        // The bottom pel of the pixel's square, counted from the top.
        const int y = height - 1 - (row - range.firstRow) * scale.zoom / scale.zoomOut;
        if (y == lastY || y < 0) {
            continue;
        }
        lastY = y;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int lastX = -1;
        for (int32_t column = firstColumn; column < range.endColumn; column += grid.stepX) {
            const int x = (column - range.firstColumn) * scale.zoom / scale.zoomOut;
            if (x != lastX && x < image.width()) {
                line[x] ^= 0x00FFFFFF;
                lastX = x;
            }
        }
    }
}

} // namespace

const QImage& ZoomedDisplay::render(const QImage& display, const VisibleRange& range,
                                    DisplayScale scale, const DisplayOverlays& overlays) {
    scale.zoom = std::max(scale.zoom, 1);
    scale.zoomOut = scale.zoom > 1 ? 1 : std::max(scale.zoomOut, 1);
    const int columns = std::max(range.endColumn - range.firstColumn, 0);
    const int rows = std::max(range.endRow - range.firstRow, 0);
    const QSize size(PelsCovering(columns, scale), PelsCovering(rows, scale));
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
    const int zoom = scale.zoom;
    const int step = scale.zoomOut; // pixels per pel below 1x
    const bool lines = overlays.pixelGrid && zoom >= kPixelGridZoom;
    const int imageHeight = display.height();
    const int outColumns = size.width() / zoom; // pixels (or blocks) across the result
    const size_t lineBytes = static_cast<size_t>(size.width()) * sizeof(QRgb);
    std::vector<QRgb> pixelColours(static_cast<size_t>(outColumns));
    const int pelRows = (size.height() + zoom - 1) / zoom;
    for (int top = 0, k = pelRows - 1; top < size.height(); top += zoom, --k) {
        // The result's rows run down; counted from its bottom, the k-th
        // shows image row firstRow + k x step (rows bottom-up), which is Qt
        // row imageHeight - 1 - row of the display.
        const int32_t row = range.firstRow + k * step;
        const uchar* in = display.constScanLine(imageHeight - 1 - row) + range.firstColumn;
        for (int c = 0; c < outColumns; ++c) {
            pixelColours[static_cast<size_t>(c)] = colours[in[c * step]];
        }
        for (const OnionLayer& layer : overlays.onion) {
            if (!layer.frame.Present() || layer.alpha <= 0) {
                continue;
            }
            const uint8_t* other = layer.frame.Row(uint32_t(row)) + range.firstColumn;
            for (int c = 0; c < outColumns; ++c) {
                const uint8_t index = other[c * step];
                if (index != in[c * step]) {
                    QRgb& colour = pixelColours[static_cast<size_t>(c)];
                    colour = Blend(colour, colours[index], layer.alpha);
                }
            }
        }
        // The pixels' rows: the first pel row is the grid line when lines
        // are drawn, the others copies of one another.
        const int height = std::min(zoom, size.height() - top);
        const int body = lines && height > 1 ? top + 1 : top;
        auto* out = reinterpret_cast<QRgb*>(image_.scanLine(body));
        if (zoom == 1) {
            std::copy(pixelColours.begin(), pixelColours.end(), out);
        } else {
            QRgb* o = out;
            for (const QRgb colour : pixelColours) {
                const QRgb first = lines ? GridLineColour(colour) : colour;
                *o++ = first;
                for (int k = 1; k < zoom; ++k) {
                    *o++ = colour;
                }
            }
        }
        for (int y = body + 1; y < top + height; ++y) {
            std::memcpy(image_.scanLine(y), out, lineBytes);
        }
        if (body != top) {
            auto* gridLine = reinterpret_cast<QRgb*>(image_.scanLine(top));
            for (int x = 0; x < size.width(); ++x) {
                gridLine[x] = GridLineColour(pixelColours[static_cast<size_t>(x / zoom)]);
            }
        }
    }
    InvertGridDots(image_, range, scale, overlays.grid);
    return image_;
}

} // namespace kv
