// Stamping a rendered glyph mask into the shape box.

#include "paint_canvas.h"
#include "text_stamp.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

TEST(TextStampTest, BoxTwiceTheTextsSizeStampsEachInkCellAsABlock) {
    // Two columns, three rows from the bottom; the top row is never used.
    const std::vector<uint8_t> cells{1, 0, 0, 1, 1, 1};
    PaintCanvas canvas(5, 6);
    canvas.target.shape = {0, 0, 4, 6, 0, 0};
    canvas.target.drawColour = 3;
    StampTextMask(canvas.target, GlyphMask{2, 3, cells.data()});
    EXPECT_EQ(canvas.Rows(0), (Picture{".....", ".....", "..33.", "..33.", "33...", "33..."}));
}

TEST(TextStampTest, SmallerBoxDropsCells) {
    // Four columns into two, three rows into two: only source row 1 and
    // source columns 1 and 3 land on a pixel.
    const std::vector<uint8_t> cells{1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1};
    PaintCanvas canvas(2, 2);
    canvas.target.shape = {0, 0, 2, 2, 0, 0};
    StampTextMask(canvas.target, GlyphMask{4, 3, cells.data()});
    EXPECT_EQ(canvas.Rows(0), (Picture{"..", "1."}));
}

TEST(TextStampTest, TextOffTheImageIsCutOnEverySide) {
    const std::vector<uint8_t> ink(6, 1);
    PaintCanvas canvas(4, 4);
    canvas.target.shape = {-2, -3, 4, 6, 0, 0}; // the middle third lands on row 0
    StampTextMask(canvas.target, GlyphMask{2, 3, ink.data()});
    canvas.target.shape = {3, 3, 4, 6, 0, 0};
    canvas.target.drawColour = 2;
    StampTextMask(canvas.target, GlyphMask{2, 3, ink.data()});
    EXPECT_EQ(canvas.Rows(0), (Picture{"...2", "....", "....", "11.."}));
}

TEST(TextStampTest, InkGoesThroughTheMaskAndTheRange) {
    const std::vector<uint8_t> ink(4, 1);
    PaintCanvas canvas(2, 2, 2);
    canvas.target.shape = {0, 0, 2, 2, 0, 0};
    canvas.target.frameRange = kRangeAll;
    canvas.DrawMask({"..", ".1"});
    canvas.target.maskActive = true;
    StampTextMask(canvas.target, GlyphMask{2, 2, ink.data()});
    EXPECT_EQ(canvas.Rows(0), (Picture{"..", "1."}));
    EXPECT_EQ(canvas.Rows(1), (Picture{"..", "1."}));

    canvas.target.maskEditing = true;
    canvas.target.eraseMask = true;
    StampTextMask(canvas.target, GlyphMask{2, 2, ink.data()});
    EXPECT_EQ(canvas.MaskRows(), (Picture{"..", ".."}));

    // A mask of a single row has nothing to stamp.
    canvas.target.maskEditing = false;
    canvas.target.drawColour = 4;
    StampTextMask(canvas.target, GlyphMask{2, 1, ink.data()});
    EXPECT_EQ(canvas.Rows(0), (Picture{"..", "1."}));
}

} // namespace
} // namespace kv
