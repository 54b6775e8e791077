#include "colour.h"

#include <cstdlib>

namespace kv {

namespace {

// Differences of 16 or more set a bit in the top 12 bits of the interleaved value.
constexpr uint32_t kLargeDifference = 0xFFF000;

uint32_t Difference(uint8_t a, uint8_t b) {
    return uint32_t(std::abs(int(a) - int(b)));
}

// Small differences count more against bright candidates than against dark ones.
uint32_t WeightByBrightness(uint32_t interleaved, Rgb candidate) {
    const int brightness = candidate.red | candidate.green | candidate.blue;
    if ((brightness & 0xC0) == 0xC0)
        return interleaved * 4;
    if ((brightness & 0xC0) == 0x80)
        return interleaved * 2;
    if (brightness & 0x40)
        return interleaved;
    return interleaved / 2;
}

uint32_t Weigh(uint32_t interleaved, Rgb candidate) {
    if (interleaved & kLargeDifference)
        return interleaved;
    return WeightByBrightness(interleaved, candidate);
}

} // namespace

uint32_t ColourDistance(Rgb a, Rgb b) {
    const uint32_t interleaved =
        ColourKey(uint8_t(Difference(a.red, b.red)), uint8_t(Difference(a.green, b.green)),
                  uint8_t(Difference(a.blue, b.blue)));
    return Weigh(interleaved, b);
}

uint32_t ColourDistanceBounded(Rgb a, Rgb b, uint32_t bound) {
    const uint32_t dr = Difference(a.red, b.red);
    const uint32_t dg = Difference(a.green, b.green);
    const uint32_t db = Difference(a.blue, b.blue);
    uint32_t interleaved = 0;
    for (int level = 7; level >= 0; --level) {
        const uint32_t bits =
            (((dr >> level) & 1) << 2) | (((dg >> level) & 1) << 1) | ((db >> level) & 1);
        if (bits == 0)
            continue;
        interleaved |= bits << (3 * level);
        // The weighted value of the bits so far can only grow with the lower
        // levels, so it already decides whether the candidate can still win.
        if (level >= 2) {
            const uint32_t atLeast = Weigh(interleaved, b);
            if (atLeast > bound)
                return atLeast;
        }
    }
    return Weigh(interleaved, b);
}

int NearestColour(Rgb colour, const Rgb* palette, int count) {
    if (count <= 0)
        return 0;
    uint32_t best = ColourDistance(colour, palette[0]);
    int nearest = 0;
    for (int i = 1; i < count && best != 0; ++i) {
        const uint32_t distance = ColourDistanceBounded(colour, palette[i], best);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace kv
