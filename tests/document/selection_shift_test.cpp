// Moving the selection's contents inside its box, wrapping or filling.

#include "paint_canvas.h"
#include "selection_shift.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

// Shifting moves the pixels of a box by a number of steps; what leaves on one side either returns
// on the other or is replaced by 0. The first test runs each case on a fresh canvas and compares
// the whole picture, and the second checks that just the frames passed in are changed.
TEST(SelectionShiftTest, ContentsMoveInsideTheBoxOnly) {
    struct Case {
        const char* name;
        ShapeBox box; // left, bottom, width, height
        ShiftDirection direction;
        int step;
        bool wrap;
        Picture after;
    };
    // The box {1, 1, 3, 3} covers the middle 3 x 3 of the picture.
    const Picture before{"99999", "91239", "94569", "97819", "99999"};
    // A wrapping step counts modulo the box size: 5 in a height of 3 moves by 5 - 3 = 2. When
    // filling, the same 5 pushes everything out and leaves zeros. In the last case the box is
    // limited to columns 3 and 4 and rows 0 and 1 before moving, so wrapping goes round 2 rows
    // rather than 4: 19 drops to the bottom row and 99 comes back above it.
    const Case cases[] = {
        {"right by 1 wrapping: the right column comes back on the left",
         {1, 1, 3, 3},
         kShiftRight,
         1,
         true,
         {"99999", "93129", "96459", "91789", "99999"}},
        {"right by 1 filling: the left column becomes 0",
         {1, 1, 3, 3},
         kShiftRight,
         1,
         false,
         {"99999", "9.129", "9.459", "9.789", "99999"}},
        {"left by 1 wrapping",
         {1, 1, 3, 3},
         kShiftLeft,
         1,
         true,
         {"99999", "92319", "95649", "98179", "99999"}},
        {"up by 1 wrapping: the top row comes back at the bottom",
         {1, 1, 3, 3},
         kShiftUp,
         1,
         true,
         {"99999", "94569", "97819", "91239", "99999"}},
        {"down by 1 filling: the top row becomes 0",
         {1, 1, 3, 3},
         kShiftDown,
         1,
         false,
         {"99999", "9...9", "91239", "94569", "99999"}},
        {"up by 5 in a box 3 high wrapping turns by 2",
         {1, 1, 3, 3},
         kShiftUp,
         5,
         true,
         {"99999", "97819", "91239", "94569", "99999"}},
        {"left by 5 in a box 3 wide filling empties the box and nothing beside it",
         {1, 1, 3, 3},
         kShiftLeft,
         5,
         false,
         {"99999", "9...9", "9...9", "9...9", "99999"}},
        {"a box reaching off the image moves only the part on it",
         {3, -2, 4, 4},
         kShiftDown,
         1,
         true,
         {"99999", "91239", "94569", "97899", "99919"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(5, 5);
        canvas.Draw(0, before);
        ShiftSelection(canvas.Document(), {canvas.Frame(0)}, c.box, c.direction, c.step, c.wrap);
        EXPECT_EQ(canvas.Rows(0), c.after);
    }
}

TEST(SelectionShiftTest, EveryFrameGivenMovesAndOthersStay) {
    PaintCanvas canvas(3, 1, 3);
    for (int f = 0; f < 3; ++f)
        canvas.Draw(f, {"123"});
    // Frames 0 and 2 are passed without the one between them, which holds the same picture, so
    // treating the list as a continuous range would turn its 123 into 312.
    ShiftSelection(canvas.Document(), {canvas.Frame(0), canvas.Frame(2)}, {0, 0, 3, 1}, kShiftRight,
                   1, true);
    EXPECT_EQ(canvas.Rows(0), (Picture{"312"}));
    EXPECT_EQ(canvas.Rows(1), (Picture{"123"}));
    EXPECT_EQ(canvas.Rows(2), (Picture{"312"}));
}

} // namespace
} // namespace kv
