#pragma once
// The display bitmap: 8-bit colour indices stored bottom-up with a 256-entry
// palette, seen by Qt as a top-down Format_Indexed8 image (flipped once here).

#include <QImage>
#include <cstdint>

namespace kv {

// pixels: height rows of stride bytes, row 0 the bottom line;
// paletteRgb: 256 red-green-blue triples.
QImage IndexedImageFromBottomUp(const uint8_t* pixels, int width, int height, int stride,
                                const uint8_t* paletteRgb);
// Replaces the colour table of an indexed image.
void SetIndexedPalette(QImage& image, const uint8_t* paletteRgb);

} // namespace kv
