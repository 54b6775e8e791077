// Placing a pasted picture into the frame being edited.

#include "bitmap24.h"
#include "paint_canvas.h"
#include "paste_placement.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

// Entries 1 to 5 hold colours far apart, so that each pastes back as itself.
void GiveDistinctColours(GifDocument* doc) {
    doc->globalColours[1] = {255, 0, 0};
    doc->globalColours[2] = {0, 255, 0};
    doc->globalColours[3] = {0, 0, 255};
    doc->globalColours[4] = {255, 255, 0};
    doc->globalColours[5] = {0, 255, 255};
}

TEST(PastePlacementTest, CopiedBoxPastedIntoABoxTwiceItsSizeDoublesEachPixel) {
    PaintCanvas canvas(8, 4);
    GiveDistinctColours(canvas.Document());
    canvas.Draw(0, {"........", "........", "12......", "34......"});
    Bitmap24 copied;
    ASSERT_EQ(BoxToBitmap24(canvas.Document(), canvas.Frame(0), ShapeBoxOf(0, 0, 2, 2), copied), 0);
    // Negative sizes extend left and down from the starting pixel and include it, so this box
    // covers columns 4 to 7 and all four rows. Each copied pixel therefore fills a 2 × 2 block.
    canvas.target.shape = {7, 3, -4, -4, 0, 0}; // drawn from the top-right corner
    ASSERT_EQ(PlacePastedBitmap(canvas.target, copied), 0);
    EXPECT_EQ(canvas.Rows(0), (Picture{"....1122", "....1122", "12..3344", "34..3344"}));
}

TEST(PastePlacementTest, MaskKeepsProtectedPixelsOfTheCurrentFrameOnly) {
    const std::vector<uint8_t> twos(6, 2);
    for (bool maskActive : {false, true}) {
        SCOPED_TRACE(maskActive);
        PaintCanvas canvas(3, 2, 2);
        canvas.Draw(0, {"5..", "..."});
        // Two kinds of protection are set up: the mask covers the middle pixel of the bottom row,
        // and colour 5 protects the top-left pixel. With the mask inactive neither holds, and the
        // paste overwrites both.
        canvas.DrawMask({"...", ".1."});
        canvas.Protect(5);
        canvas.target.maskActive = maskActive;
        canvas.target.frameRange = kRangeAll; // pasting ignores the range
        PlacePastedPixels(canvas.target, ShapeBoxOf(0, 0, 3, 2), twos.data());
        EXPECT_EQ(canvas.Rows(0), maskActive ? (Picture{"522", "2.2"}) : (Picture{"222", "222"}));
        EXPECT_EQ(canvas.Rows(1), (Picture{"...", "..."}));
    }
}

TEST(PastePlacementTest, BoxReachingPastAnyEdgePastesWhatLiesOnTheImage) {
    // A 3 × 3 picture numbered 1 to 9 from the bottom-left.
    const std::vector<uint8_t> numbered{1, 2, 3, 4, 5, 6, 7, 8, 9};
    PaintCanvas lowerLeft(4, 4), upperRight(4, 4);
    // The box starts one pixel outside, so the image corner takes the picture's second column and
    // second row: 1 * 3 + 1 = 4, the value 5. Rows must still be stepped by the full box width of
    // 3, not by the visible 2.
    PlacePastedPixels(lowerLeft.target, ShapeBoxOf(-1, -1, 3, 3), numbered.data());
    EXPECT_EQ(lowerLeft.Rows(0), (Picture{"....", "....", "89..", "56.."}));
    PlacePastedPixels(upperRight.target, ShapeBoxOf(2, 2, 3, 3), numbered.data());
    EXPECT_EQ(upperRight.Rows(0), (Picture{"..45", "..12", "....", "...."}));
}

TEST(PastePlacementTest, EmptyBoxOrPicturePastesNothing) {
    PaintCanvas canvas(3, 2);
    Bitmap24 picture;
    picture.width = picture.height = 1;
    picture.bits = {0, 0, 255, 0};
    // First a box of width 0 with a valid picture, then a valid box with an empty picture. Both
    // count as success with nothing to do, not as errors.
    canvas.target.shape = {1, 1, 0, 1, 0, 0};
    EXPECT_EQ(PlacePastedBitmap(canvas.target, picture), 0);
    canvas.target.shape = {1, 1, 1, 1, 0, 0};
    EXPECT_EQ(PlacePastedBitmap(canvas.target, Bitmap24{}), 0);
    EXPECT_EQ(canvas.Rows(0), (Picture{"...", "..."}));
}

} // namespace
} // namespace kv
