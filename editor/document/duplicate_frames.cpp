/*
 * Compares two frames from the cheapest test to the dearest: presence, size, raw bytes, then a
 * pixel count that stops once too many differ.
 */
#include "duplicate_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

int ChannelDistance(Rgb a, Rgb b) {
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

} // namespace

bool ToleranceValid(DuplicateTolerance tolerance) {
    // A percentage that is not a number fails both comparisons and is refused.
    return tolerance.pixelPercent >= 0 && tolerance.pixelPercent <= 100 &&
           tolerance.colourDistance >= 0 && tolerance.colourDistance <= 255;
}

bool FramesMatch(const FrameReader& a, const FrameReader& b, const Rgb* palette,
                 DuplicateTolerance tolerance) {
    if (!a.Present() || !b.Present()) {
        return a.Present() == b.Present();
    }
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    const size_t size = a.Size();
    if (std::memcmp(a.Pixels(), b.Pixels(), size) == 0) {
        return true;
    }
    // At zero tolerance indexes decide, so two entries of the same colour still count as
    // different.
    if (tolerance.pixelPercent <= 0 && tolerance.colourDistance <= 0) {
        return false;
    }
    // Rounded down: 2.5 percent of 50 pixels allows 1, and the second differing pixel ends the
    // comparison.
    const auto allowed =
        uint64_t(std::floor(double(size) * std::clamp(tolerance.pixelPercent, 0.0, 100.0) / 100));
    uint64_t differing = 0;
    const uint8_t* pa = a.Pixels();
    const uint8_t* pb = b.Pixels();
    for (size_t i = 0; i < size; ++i) {
        const uint8_t x = pa[i];
        const uint8_t y = pb[i];
        if (x == y) {
            continue;
        }
        const bool close =
            x != 0 && y != 0 && ChannelDistance(palette[x], palette[y]) <= tolerance.colourDistance;
        if (!close && ++differing > allowed) {
            return false;
        }
    }
    return true;
}

} // namespace kv
