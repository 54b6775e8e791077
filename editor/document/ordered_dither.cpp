#include "ordered_dither.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The 8 x 8 Bayer index matrix: each value 0..63 once, neighbours far apart.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

} // namespace

OrderedDither::OrderedDither(float amplitude) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            offsets_[y][x] =
                int(std::lround((kBayer[y][x] + 0.5f) / 64.0f * amplitude - amplitude / 2));
        }
    }
}

float OrderedDither::AmplitudeFor(uint32_t colours, float strength) {
    // colours spread evenly over the cube lie 255 / cbrt(colours) apart on
    // each axis.
    const float spacing = 255.0f / std::cbrt(float(std::max(colours, 2u)));
    return spacing * std::clamp(strength, 0.0f, 1.0f);
}

} // namespace kv
