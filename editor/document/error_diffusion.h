#pragma once
// Floyd-Steinberg error diffusion onto a palette, serpentine, over any
// picture: the caller says what colour each pixel wants (or that it is
// transparent, which takes no error) and stores the entry chosen.

#include "gif_document.h"
#include "nearest_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv {

// colourAt(x, y, Rgb*) gives the wanted colour, false for a transparent
// pixel; store(x, y, entry) takes the palette entry picked for an opaque one.
// strength goes from 0 (none) to 1 (full).
template <typename ColourAt, typename Store>
void DiffuseErrors(uint32_t width, uint32_t height, NearestEntry& nearest,
                   const std::vector<Rgb>& palette, float strength, ColourAt colourAt,
                   Store store) {
    const int weight = int(std::lround(std::clamp(strength, 0.0f, 1.0f) * 16));
    // Errors in sixteenths, three channels, with a guard pixel at each end.
    const size_t rowSize = size_t(width + 2) * 3;
    std::vector<int> errors(2 * rowSize, 0);
    int* current = errors.data();
    int* next = current + rowSize;
    for (uint32_t y = 0; y < height; ++y) {
        const bool forward = (y & 1) == 0;
        std::fill(next, next + rowSize, 0);
        for (uint32_t step = 0; step < width; ++step) {
            const uint32_t x = forward ? step : width - 1 - step;
            const size_t at = size_t(x + 1) * 3;
            Rgb c;
            if (!colourAt(x, y, &c)) {
                continue;
            }
            const int want[3] = {c.red + current[at] / 16, c.green + current[at + 1] / 16,
                                 c.blue + current[at + 2] / 16};
            const uint8_t entry = nearest.Near(want[0], want[1], want[2]);
            store(x, y, entry);
            const Rgb got = palette[entry];
            const int error[3] = {std::clamp(want[0], 0, 255) - got.red,
                                  std::clamp(want[1], 0, 255) - got.green,
                                  std::clamp(want[2], 0, 255) - got.blue};
            const size_t ahead = forward ? at + 3 : at - 3;
            const size_t behind = forward ? at - 3 : at + 3;
            for (int k = 0; k < 3; ++k) {
                const int e = error[k] * weight / 16;
                current[ahead + k] += e * 7;
                next[behind + k] += e * 3;
                next[at + k] += e * 5;
                next[ahead + k] += e;
            }
        }
        std::swap(current, next);
    }
}

} // namespace kv
