// When two frames count as the same: exactly, or within a share of pixels
// and a colour distance; transparency never matches a colour.

#include "colour_test_documents.h"
#include "duplicate_frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// One comparison against a fixed first frame of ten pixels of colour 1. The tolerance lists the
// percentage of pixels that may differ, then the colour distance up to which two pixels still
// count as equal.
struct Case {
    const char* name;
    std::vector<uint8_t> second; // the first frame is 1 1 1 1 1 1 1 1 1 1
    DuplicateTolerance tolerance;
    bool same;
};

// A pixel within the colour distance does not use up the percentage. With {10, 10}, the second
// frame {3, 2, 1, ...} has one far pixel and one near one; the near one passes by distance, which
// leaves 1 of 10 differing, just the 10 percent allowed.
TEST(DuplicateFramesTest, FramesMatchWithinTheTolerance) {
    const Case cases[] = {
        {"equal", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, true},
        {"one pixel of a near colour, exact", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, false},
        {"one pixel of a near colour, distance 10", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 10}, true},
        {"near colour, distance 9", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 9}, false},
        {"one far pixel in ten, 10 percent", {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {10, 0}, true},
        {"two far pixels in ten, 10 percent", {3, 3, 1, 1, 1, 1, 1, 1, 1, 1}, {10, 0}, false},
        {"two far, one near: 10 percent and distance 10",
         {3, 2, 1, 1, 1, 1, 1, 1, 1, 1},
         {10, 10},
         true},
        {"a transparent pixel against a colour of distance 0",
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 255},
         false},
        {"a transparent pixel within 10 percent", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {10, 0}, true},
        {"everything differs, 100 percent", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {100, 0}, true},
    };
    // Five by two gives ten pixels, so each pixel that differs weighs exactly 10 percent.
    DocumentPtr doc = MakeColourDocument(5, 2);
    doc->globalColours[1] = Rgb{100, 100, 100};
    doc->globalColours[2] = Rgb{110, 95, 100}; // at most 10 from colour 1 on each channel
    doc->globalColours[3] = Rgb{200, 0, 0};
    const ImageBlock* first = AddFrame(doc.get(), std::vector<uint8_t>(10, 1));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPtr other = MakeColourDocument(5, 2);
        const ImageBlock* second = AddFrame(other.get(), test.second);
        // Both frames are read through the palette of doc, so the colours of the other document
        // play no part. Index 0 fails even at distance 255, but it can still be excused by the
        // percentage.
        EXPECT_EQ(
            FramesMatch(ReadFrame(*first), ReadFrame(*second), doc->globalColours, test.tolerance),
            test.same);
    }
}

// Both limits are inclusive: 0 to 100 percent and 0 to 255 for the distance. The values tried lie
// just outside each end.
TEST(DuplicateFramesTest, TolerancesOutOfRangeAreNotValid) {
    EXPECT_TRUE(ToleranceValid({}));
    EXPECT_TRUE(ToleranceValid({100, 255}));
    EXPECT_FALSE(ToleranceValid({-1, 0}));
    EXPECT_FALSE(ToleranceValid({100.5, 0}));
    EXPECT_FALSE(ToleranceValid({0, -1}));
    EXPECT_FALSE(ToleranceValid({0, 256}));
}

} // namespace
} // namespace kv
