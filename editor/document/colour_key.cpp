#include "colour.h"

namespace kv {

namespace {

// Spreads the 8 bits of a channel three positions apart so that three spread
// channels can be OR-ed into one key.
constexpr uint32_t Spread(uint32_t value) {
    uint32_t spread = 0;
    for (int level = 7; level >= 0; --level)
        spread = (spread << 3) | ((value >> level) & 1);
    return spread;
}

struct SpreadTable {
    uint32_t bits[256];
    constexpr SpreadTable() : bits() {
        for (uint32_t value = 0; value < 256; ++value)
            bits[value] = Spread(value);
    }
};

constexpr SpreadTable kSpread;

} // namespace

uint32_t ColourKey(uint8_t red, uint8_t green, uint8_t blue) {
    return (kSpread.bits[red] << 2) | (kSpread.bits[green] << 1) | kSpread.bits[blue];
}

int CompareColours(Rgb a, Rgb b) {
    for (int level = 7; level >= 0; --level) {
        const int redA = (a.red >> level) & 1, redB = (b.red >> level) & 1;
        if (redA != redB)
            return redA - redB;
        const int greenA = (a.green >> level) & 1, greenB = (b.green >> level) & 1;
        if (greenA != greenB)
            return greenA - greenB;
        const int blueA = (a.blue >> level) & 1, blueB = (b.blue >> level) & 1;
        if (blueA != blueB)
            return blueA - blueB;
    }
    return 0;
}

} // namespace kv
