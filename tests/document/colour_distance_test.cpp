#include "colour.h"
#include "colour_test_documents.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct DistanceCase {
    Rgb from;
    Rgb candidate;
    uint32_t distance;
};

TEST(ColourDistanceTest, WeighsSmallDifferencesByCandidateBrightness) {
    const DistanceCase cases[] = {
        {{10, 10, 10}, {12, 10, 10}, 0x10},       // dark candidate: halved
        {{200, 200, 200}, {202, 200, 200}, 0x80}, // bright candidate: times 4
        {{130, 0, 0}, {128, 0, 0}, 0x40},         // top bit only: times 2
        {{65, 0, 0}, {64, 0, 0}, 0x04},           // bit 6 only: unchanged
        {{0, 0, 0}, {0, 0, 1}, 0},                // one blue step on black rounds to 0
        {{0, 0, 0}, {16, 0, 0}, 0x4000},          // 16 or more: never weighted
        {{255, 255, 255}, {239, 255, 255}, 0x4000},
        {{0, 0, 0}, {255, 255, 255}, 0xFFFFFF},
        {{77, 88, 99}, {77, 88, 99}, 0},
        // The candidate's brightness weighs, not the source's.
        {{126, 0, 0}, {128, 0, 0}, 0x40},
        {{128, 0, 0}, {126, 0, 0}, 0x20},
        {{200, 0, 0}, {2, 0, 0}, ColourKey(198, 0, 0)},
    };
    for (const DistanceCase& c : cases)
        EXPECT_EQ(ColourDistance(c.from, c.candidate), c.distance)
            << ::testing::PrintToString(AsTriple(c.from)) << " to "
            << ::testing::PrintToString(AsTriple(c.candidate));
}

TEST(ColourDistanceTest, BoundedAgreesBelowTheBoundAndExceedsItOtherwise) {
    ColourSweep sweep;
    const uint32_t bounds[] = {0, 1, 0x10, 0x100, 0x123, 0x1FF, 0xFFF, 0x5000, 0xFFFFFF};
    for (int i = 0; i < 3000; ++i) {
        const Rgb a = sweep.NextColour();
        Rgb b = sweep.NextColour();
        if (i % 2 == 0) { // near pairs exercise the weighting
            b = a;
            b.red = uint8_t(b.red ^ (sweep.Next() & 15));
            b.blue = uint8_t(b.blue ^ (sweep.Next() & 15));
        }
        const uint32_t full = ColourDistance(a, b);
        for (uint32_t bound : bounds) {
            const uint32_t bounded = ColourDistanceBounded(a, b, bound);
            if (full <= bound)
                ASSERT_EQ(bounded, full) << i << " bound " << bound;
            else
                ASSERT_GT(bounded, bound) << i << " full " << full;
        }
    }
}

TEST(NearestColourTest, FirstOfEqualsWinsAndDarkCandidatesAreNotCutShort) {
    struct Case {
        Rgb colour;
        std::vector<Rgb> palette;
        int nearest;
    };
    const Case cases[] = {
        {{10, 10, 10}, {{12, 10, 10}, {8, 10, 10}}, 0},
        {{10, 10, 10}, {{8, 10, 10}, {12, 10, 10}}, 0},
        {{10, 10, 10}, {{255, 0, 0}, {8, 10, 10}, {12, 10, 10}}, 1},
        {{1, 2, 3}, {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}}, 1},
        {{5, 5, 5}, {{9, 9, 9}}, 0},
        // The halved weight of the second candidate makes it nearer although
        // its bits above the two lowest levels already exceed the first's.
        {{0, 0, 0}, {{0, 0, 14}, {0, 0, 12}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestColour(c.colour, c.palette.data(), int(c.palette.size())), c.nearest)
            << ::testing::PrintToString(AsTriple(c.colour));
}

TEST(NearestColourTest, FindsTheFirstEntryOfSmallestDistance) {
    ColourSweep sweep;
    std::vector<Rgb> palette(60);
    for (int round = 0; round < 200; ++round) {
        for (Rgb& entry : palette)
            entry = sweep.NextColour();
        // Some near, dark entries and duplicates to produce close calls and ties.
        palette[7] = {uint8_t(sweep.Next() & 31), uint8_t(sweep.Next() & 31), 0};
        palette[30] = palette[7];
        const Rgb colour =
            (round % 3 == 0) ? Rgb{uint8_t(sweep.Next() & 31), 3, 2} : sweep.NextColour();
        int expected = 0;
        for (int i = 1; i < int(palette.size()); ++i)
            if (ColourDistance(colour, palette[i]) < ColourDistance(colour, palette[expected]))
                expected = i;
        EXPECT_EQ(NearestColour(colour, palette.data(), int(palette.size())), expected) << round;
    }
}

} // namespace
} // namespace kv
