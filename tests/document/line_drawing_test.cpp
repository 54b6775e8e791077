// Lines drawn with the pen.

#include "line_drawing.h"
#include "paint_canvas.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;
using test::PixelSet;

struct LineCase {
    int x0, y0, x1, y1;
    PixelSet expected;
};

// Half steps are the delicate part: from 0,0 to 4,2 the exact y at x 1 is 0.5 and the pixel goes
// to 1, while from 0,0 to 2,4 the exact x at y 1 is 0.5 and the pixel stays at 0.
TEST(LineDrawingTest, ThinLinesStepAlongTheLongerAxisFromEitherEnd) {
    const LineCase cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 2, 4, 0, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {2, 0, 0, 4, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {1, 3, 1, 1, {{1, 1}, {1, 2}, {1, 3}}},
        {4, 4, 4, 4, {{4, 4}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        PaintCanvas forward(6, 6), backward(6, 6);
        DrawThickLine(forward.target, c.x0, c.y0, c.x1, c.y1);
        // The ends are swapped here, so rounding that depended on the drawing direction would give
        // a different set.
        DrawLineShape(backward.target, c.x1, c.y1, c.x0, c.y0);
        EXPECT_EQ(forward.PixelsOf(0, 1), c.expected);
        EXPECT_EQ(backward.PixelsOf(0, 1), c.expected);
    }
}

TEST(LineDrawingTest, PenIsAddedAcrossAStraightLineAndAtEverySteppedPoint) {
    PaintCanvas straight(9, 5);
    straight.target.penSize = 3;
    DrawThickLine(straight.target, 2, 2, 6, 2);
    EXPECT_EQ(straight.Rows(0),
              (Picture{".........", "..11111..", "..11111..", "..11111..", "........."}));

    // Rows lists the highest y first. The points 0,0 1,1 2,1 and 3,2 each stamp two by two pixels
    // rightwards and upwards, so y 4 stays empty.
    PaintCanvas diagonal(6, 5);
    diagonal.target.penSize = 2;
    diagonal.target.drawColour = 3;
    DrawThickLine(diagonal.target, 0, 0, 3, 2);
    EXPECT_EQ(diagonal.Rows(0), (Picture{"......", "...33.", ".3333.", "3333..", "33...."}));
}

TEST(LineDrawingTest, LineLeavingTheImageIsCut) {
    PaintCanvas canvas(4, 3);
    canvas.target.penSize = 3;
    DrawThickLine(canvas.target, -3, -1, 6, 5);
    // The pen widens a horizontal line across its rows and not at its ends, so this one stops at
    // column -2.
    DrawThickLine(canvas.target, -10, 1, -2, 1);
    EXPECT_EQ(canvas.Rows(0), (Picture{"1111", "1111", "11.."}));
}

} // namespace
} // namespace kv
