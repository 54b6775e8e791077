// Mirroring and emptying the selected box of the frame being edited.

#include "paint_canvas.h"
#include "selection_pixels.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

// Flipping and cutting work directly on the pixels of one given frame, inside a box that is first
// limited to the image. Each test draws a known picture, applies the operation once and compares
// every row, so changes outside the box show too.
TEST(SelectionPixelsTest, FlipMirrorsTheBoxOnly) {
    struct Case {
        const char* name;
        ShapeBox box;
        int mode;
        Picture after;
    };
    const Picture before{"12345", "67891", "23456"};
    // In the fourth case the box spans columns 3 to 6 and rows -1 to 1. Only columns 3 and 4 of
    // the two lower rows exist, and the mirror axis lies in the middle of that part: 91 becomes
    // 19.
    const Case cases[] = {
        {"three rows upside down: the middle row stays",
         {1, 0, 3, 3},
         kFlipRows,
         {"13455", "67891", "22346"}},
        {"odd width left to right: the middle column stays",
         {0, 1, 5, 2},
         kFlipColumns,
         {"54321", "19876", "23456"}},
        {"2 x 2 turned: opposite corners exchange",
         {3, 1, 2, 2},
         kFlipBoth,
         {"12319", "67854", "23456"}},
        {"only the part on the image", {3, -1, 4, 3}, kFlipColumns, {"12345", "67819", "23465"}},
        {"an empty box changes nothing", {1, 1, 0, 2}, kFlipBoth, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(5, 3);
        canvas.Draw(0, before);
        FlipSelection(canvas.Document(), canvas.Frame(0), c.box, c.mode);
        EXPECT_EQ(canvas.Rows(0), c.after);
    }
}

TEST(SelectionPixelsTest, CutEmptiesTheBoxOfTheCurrentFrameWhateverTheMask) {
    PaintCanvas canvas(4, 3, 2, 5);
    canvas.DrawMask({"1111", "1111", "1111"});
    canvas.Protect(5);
    canvas.target.maskActive = true;
    canvas.target.frameRange = kRangeAll;
    // Extent -2 from column 2 selects columns 1 and 2, and height 5 from row 1 is cut to rows 1
    // and 2.
    ClearSelection(canvas.Document(), canvas.Frame(1), ShapeBoxOf(2, 1, -2, 5));
    EXPECT_EQ(canvas.Rows(1), (Picture{"5..5", "5..5", "5555"}));
    EXPECT_EQ(canvas.Rows(0), (Picture{"5555", "5555", "5555"}));
}

} // namespace
} // namespace kv
