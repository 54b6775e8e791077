/*
 * Converts between QImage and Bitmap24 by copying whole rows in reverse order, as both hold blue,
 * green, red bytes.
 */
#include "clipboard_bitmap.h"

#include <QPainter>
#include <cstring>
#include <new>

namespace kv {

// A Format_BGR888 image has the picture's pel order and row padding; only
// the order of the rows differs (top-down there, bottom-up here).
QImage ImageFromBitmap24(const Bitmap24& picture) {
    QImage image(picture.width, picture.height, QImage::Format_BGR888);
    // Qt gives a null image for an empty size or when memory runs out; it is returned as it is.
    if (image.isNull())
        return image;
    const size_t rowBytes = 3 * size_t(picture.width);
    for (int32_t row = 0; row < picture.height; ++row)
        std::memcpy(image.scanLine(picture.height - 1 - row), picture.Pel(0, row), rowBytes);
    return image;
}

bool Bitmap24FromImage(const QImage& image, Bitmap24& out) {
    out = Bitmap24{};
    if (image.isNull())
        return true;
    QImage pels;
    if (image.hasAlphaChannel()) {
        pels = QImage(image.size(), QImage::Format_BGR888);
        if (pels.isNull())
            return false;
        pels.fill(Qt::white);
        // The painter ends with this block, before the rows of pels are read below.
        QPainter painter(&pels);
        painter.drawImage(0, 0, image);
    } else {
        pels = image.convertToFormat(QImage::Format_BGR888);
    }
    if (pels.isNull())
        return false;
    try {
        // Zero filling also sets the padding at each row's end, since the copy below writes only 3
        // * width bytes per row.
        out.bits.assign(size_t(pels.height()) * Bitmap24::RowSize(pels.width()), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    out.width = pels.width();
    out.height = pels.height();
    const size_t rowBytes = 3 * size_t(out.width);
    for (int32_t row = 0; row < out.height; ++row)
        std::memcpy(out.Pel(0, row), pels.constScanLine(out.height - 1 - row), rowBytes);
    return true;
}

} // namespace kv
