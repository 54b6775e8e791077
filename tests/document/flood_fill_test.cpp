// The flood fill.

#include "flood_fill.h"
#include "paint_canvas.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

// Sets the pixel where the fill starts and the colour it paints. The row counts from the bottom,
// so in a picture of five strings row 4 is the first one.
void Seed(PaintCanvas& canvas, int column, int row, uint8_t colour) {
    canvas.target.shape.cursorX = column;
    canvas.target.shape.cursorY = row;
    canvas.target.drawColour = colour;
}

TEST(FloodFillTest, FillsTheFourConnectedRegionOfTheSeedColour) {
    struct Case {
        const char* name;
        Picture before;
        int column, row;
        Picture after;
    };
    // Digits in the pictures are palette indices and dots are index 0. The corridor case starts at
    // the top left and must come out along the bottom row, while the pocket closed off at the left
    // stays empty.
    const Case cases[] = {
        {"diagonal neighbours are not connected",
         {"..2..", ".2.2.", "2...2", ".2.2.", "..2.."},
         2,
         2,
         {"..2..", ".232.", "23332", ".232.", "..2.."}},
        {"the region winds round walls and ends at the edges",
         {"....2", "222.2", "..2.2", "222..", "....2"},
         0,
         4,
         {"33332", "22232", "..232", "22233", "33332"}},
        {"a region of one pixel", {"222", "2.2", "222"}, 1, 1, {"222", "232", "222"}},
        {"filling with the region's own colour changes nothing",
         {"333", "3.3", "333"},
         0,
         0,
         {"333", "3.3", "333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(int(c.before[0].size()), int(c.before.size()));
        canvas.Draw(0, c.before);
        Seed(canvas, c.column, c.row, 3);
        EXPECT_EQ(FloodFill(canvas.target), 0);
        EXPECT_EQ(canvas.Rows(0), c.after);
    }
}

TEST(FloodFillTest, ProtectedSeedColourOrSeedOffTheImageFillsNothing) {
    PaintCanvas canvas(3, 2);
    canvas.Protect(0); // protected colours stop the fill even with the mask off
    Seed(canvas, 1, 1, 4);
    EXPECT_EQ(FloodFill(canvas.target), kErrNone);
    EXPECT_EQ(canvas.Rows(0), (Picture{"...", "..."}));
    PaintCanvas other(3, 2);
    // Each seed lies one step beyond one edge of the 3 x 2 image: left, right, below and above.
    // The call still reports success.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        Seed(other, x, y, 4);
        EXPECT_EQ(FloodFill(other.target), 0);
    }
    EXPECT_EQ(other.Rows(0), (Picture{"...", "..."}));
}

TEST(FloodFillTest, MaskedPixelsStayButTheRegionReachesPastThem) {
    PaintCanvas canvas(5, 3);
    // The masked column 2 cuts the image in two. Its pixels keep index 0, yet columns 3 and 4 are
    // filled, so the mask holds back the painting and not the search for the region.
    canvas.DrawMask({"..1..", "..1..", "..1.."});
    canvas.Draw(0, {"....2", ".....", "....."});
    canvas.target.maskActive = true;
    Seed(canvas, 0, 0, 5);
    EXPECT_EQ(FloodFill(canvas.target), kErrNone);
    EXPECT_EQ(canvas.Rows(0), (Picture{"55.52", "55.55", "55.55"}));
}

// The region is found once, in the current frame, and the same pixels are then painted in the
// others. Here it is the left 2 x 2 block; the empty pixel at the bottom right is walled off.
// Frame 1 is blank, and a search of its own would have filled it whole, but it gets just that
// block.
TEST(FloodFillTest, RegionOfTheCurrentFrameIsPaintedInEveryFrameOfTheRange) {
    PaintCanvas canvas(4, 2, 3);
    canvas.Draw(0, {"..22", "..2."});
    canvas.Draw(2, {"7777", "7777"});
    canvas.Protect(7);
    canvas.target.currentImage = canvas.Frame(0);
    canvas.target.frameRange = kRangeAll;
    Seed(canvas, 0, 0, 1);
    EXPECT_EQ(FloodFill(canvas.target), kErrNone);
    EXPECT_EQ(canvas.Rows(0), (Picture{"1122", "112."}));
    EXPECT_EQ(canvas.Rows(1), (Picture{"11..", "11.."}));
    EXPECT_EQ(canvas.Rows(2), (Picture{"7777", "7777"})); // protected in a range of frames
}

// The wall in column 1 bounds the region to columns 2 and 3. These are set in the mask, and the
// frame keeps its pixels.
TEST(FloodFillTest, MaskEditingMarksTheRegionInTheMask) {
    PaintCanvas canvas(4, 2);
    canvas.Draw(0, {".2..", ".2.."});
    canvas.target.maskEditing = true;
    Seed(canvas, 3, 1, 1);
    EXPECT_EQ(FloodFill(canvas.target), kErrNone);
    EXPECT_EQ(canvas.MaskRows(), (Picture{"..11", "..11"}));
    EXPECT_EQ(canvas.Rows(0), (Picture{".2..", ".2.."}));
}

// A winding corridor one pixel wide: a fill that keeps only a bounded number
// of cells waiting would have to find the rest again; all of it must be filled.
TEST(FloodFillTest, LongWindingRegionIsFilledWhole) {
    const int size = 301;
    PaintCanvas canvas(size, size);
    for (int column = 1; column < size; column += 2) {
        // Column 1 gives 1 / 2 = 0, which is even, so its gap is at row 300; column 3 gives 1 and
        // its gap is at row 0. The path therefore has to run the full height between each pair of
        // walls.
        const int gap = (column / 2) % 2 == 0 ? size - 1 : 0; // alternate ends open
        for (int row = 0; row < size; ++row) {
            if (row != gap)
                canvas.At(0, column, row) = 2;
        }
    }
    // The walls are the 150 odd columns with 300 pixels each, 45000 in all. Of the 90601 pixels of
    // the image, 45601 must then end up in colour 1.
    const size_t walls = canvas.PixelsOf(0, 2).size();
    Seed(canvas, 0, 0, 1);
    EXPECT_EQ(FloodFill(canvas.target), kErrNone);
    EXPECT_EQ(canvas.PixelsOf(0, 0).size(), 0u);
    EXPECT_EQ(canvas.PixelsOf(0, 2).size(), walls);
    // Together with the two counts above, this shows that the fill reached each open pixel and
    // left the walls alone.
    EXPECT_EQ(canvas.PixelsOf(0, 1).size(), size_t(size) * size - walls);
}

} // namespace
} // namespace kv
