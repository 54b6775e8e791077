#pragma once
// Ordered dithering: a fixed 8 x 8 threshold pattern (Bayer's) added to the
// colours before they are mapped to a smaller palette. Unlike error
// diffusion it gives a pixel the same result in every frame where its
// colour stays, so unchanged parts of an animation stay unchanged.

#include <cstdint>

namespace kv {

class OrderedDither {
  public:
    // The pattern spans amplitude steps from its lowest offset to its
    // highest.
    explicit OrderedDither(float amplitude);

    // The offset to add to each channel of the pixel at x, y.
    int Offset(uint32_t x, uint32_t y) const { return offsets_[y & 7][x & 7]; }

    // The amplitude that spans the gap between neighbouring colours of a
    // palette of colours entries spread over the RGB cube, times strength
    // (0 to 1).
    static float AmplitudeFor(uint32_t colours, float strength);

  private:
    int offsets_[8][8];
};

} // namespace kv
