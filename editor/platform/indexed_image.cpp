/*
 * Copies bottom-up 8-bit rows and an RGB palette into a top-down QImage that holds its own data,
 * so the caller's buffers need not outlive the call.
 */
#include "indexed_image.h"

#include <cstring>

namespace kv {

void SetIndexedPalette(QImage& image, const uint8_t* paletteRgb) {
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = qRgb(paletteRgb[3 * i], paletteRgb[3 * i + 1], paletteRgb[3 * i + 2]);
    }
    image.setColorTable(table);
}

QImage IndexedImageFromBottomUp(const uint8_t* pixels, int width, int height, int stride,
                                const uint8_t* paletteRgb) {
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) {
        return image;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(image.scanLine(height - 1 - row), pixels + static_cast<size_t>(row) * stride,
                    static_cast<size_t>(width));
    }
    SetIndexedPalette(image, paletteRgb);
    return image;
}

} // namespace kv
