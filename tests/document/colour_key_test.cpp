/*
 * Checks the single-number colour key against worked values, then checks on generated pairs that
 * comparing two colours directly gives the same order as comparing their keys.
 */
#include "colour.h"
#include "colour_test_documents.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct KeyCase {
    Rgb colour;
    uint32_t key;
};

TEST(ColourKeyTest, InterleavesChannelBitsFromTheTop) {
    // Each bit level gives three key bits, red above green above blue. The top bits of red and
    // blue land on bits 23 and 21, hence 0x800000 and 0x200000.
    const KeyCase cases[] = {
        {{255, 0, 0}, 0x924924}, {{0, 255, 0}, 0x492492},
        {{0, 0, 255}, 0x249249}, {{0, 0, 1}, 1},
        {{1, 0, 0}, 4},          {{128, 0, 0}, 0x800000},
        {{0, 0, 128}, 0x200000}, {{255, 255, 255}, 0xFFFFFF},
        {{0, 0, 0}, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(ColourKey(c.colour), c.key) << ::testing::PrintToString(AsTriple(c.colour));
}

TEST(ColourKeyTest, CompareColoursFollowsKeyOrder) {
    ColourSweep sweep;
    for (int i = 0; i < 2000; ++i) {
        const Rgb a = sweep.NextColour();
        // Every few pairs differ in one low bit only, the hardest case.
        Rgb b = (i % 4 == 0) ? a : sweep.NextColour();
        if (i % 4 == 0)
            b.blue ^= 1;
        const uint32_t keyA = ColourKey(a), keyB = ColourKey(b);
        const int expected = keyA > keyB ? 1 : (keyA < keyB ? -1 : 0);
        EXPECT_EQ(CompareColours(a, b), expected);
        EXPECT_EQ(CompareColours(a, a), 0);
    }
}

} // namespace
} // namespace kv
