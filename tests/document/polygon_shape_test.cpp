// Regular polygons in the shape box.

#include "paint_canvas.h"
#include "polygon_shape.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;
using test::PixelSet;

// Polygons are checked here in two stages: first the corner points computed for a box, then the
// pixels drawn from them as outline or fill. The drawing tests set the box and the number of sides
// on a canvas, call the drawing function and compare whole pictures or pixel sets. Pictures list
// the top row first while y grows upwards, so a triangle with its base at y = 0 has that base in
// the last string.
std::vector<std::pair<int64_t, int64_t>> Vertices(int64_t x, int64_t y, int64_t w, int64_t h,
                                                  int angle, int n) {
    std::vector<PixelPoint> points(static_cast<size_t>(n));
    PolygonVertices(x, y, w, h, angle, n, points.data());
    // Pairs have the equality and the printing that EXPECT_EQ relies on.
    std::vector<std::pair<int64_t, int64_t>> pairs;
    for (const PixelPoint& p : points)
        pairs.push_back({p.x, p.y});
    return pairs;
}

TEST(PolygonShapeTest, VerticesTouchEverySideOfTheBox) {
    using Points = std::vector<std::pair<int64_t, int64_t>>;
    // The far corner is x + w - 1, y + h - 1, so a 10 x 6 box at the origin ends at (9, 5). At 45
    // degrees the four corners sit on the middles of the sides.
    EXPECT_EQ(Vertices(0, 0, 10, 6, 0, 4), (Points{{0, 0}, {9, 0}, {9, 5}, {0, 5}}));
    EXPECT_EQ(Vertices(0, 0, 7, 7, 0, 3), (Points{{0, 0}, {6, 0}, {3, 6}}));
    EXPECT_EQ(Vertices(10, 20, 5, 5, 45, 4), (Points{{12, 20}, {14, 22}, {12, 24}, {10, 22}}));
}

void SetShape(PaintCanvas& canvas, int anchorX, int anchorY, int extentX, int extentY, int sides) {
    canvas.target.shape = {anchorX, anchorY, extentX, extentY, 0, 0};
    canvas.target.polygonSides = int16_t(sides);
}

TEST(PolygonShapeTest, OutlineAndFillOfATriangleWhicheverWayTheBoxWasDrawn) {
    // The three boxes cover the same pixels: a negative extent counts the anchor itself, so anchor
    // 4 with extent -5 spans columns 0 to 4.
    const int boxes[][4] = {{0, 0, 5, 3}, {4, 2, -5, -3}, {0, 2, 5, -3}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(testing::Message() << b[0] << "," << b[1] << " " << b[2] << "," << b[3]);
        PaintCanvas outline(5, 3), filled(5, 3);
        SetShape(outline, b[0], b[1], b[2], b[3], 3);
        SetShape(filled, b[0], b[1], b[2], b[3], 3);
        EXPECT_EQ(DrawPolygonOutline(outline.target), 0);
        EXPECT_EQ(FillPolygonShape(filled.target), 0);
        EXPECT_EQ(outline.Rows(0), (Picture{"..1..", ".1.1.", "11111"}));
        EXPECT_EQ(filled.Rows(0), (Picture{"..1..", ".111.", "11111"}));
    }
}

TEST(PolygonShapeTest, FilledRectangleCoversItsBoxAndErasesTheMaskWhileEditingIt) {
    PaintCanvas canvas(6, 4);
    SetShape(canvas, 1, 1, 4, 2, 4);
    EXPECT_EQ(FillPolygonShape(canvas.target), kErrNone);
    EXPECT_EQ(canvas.Rows(0), (Picture{"......", ".1111.", ".1111.", "......"}));

    // The mask starts full, so that the cleared cells, columns 1 to 4 of rows 1 and 2, stand out.
    canvas.DrawMask({"111111", "111111", "111111", "111111"});
    canvas.target.maskEditing = true;
    canvas.target.eraseMask = true;
    EXPECT_EQ(FillPolygonShape(canvas.target), kErrNone);
    EXPECT_EQ(canvas.MaskRows(), (Picture{"111111", "1....1", "1....1", "111111"}));
}

TEST(PolygonShapeTest, ShapesCrossingTheLeftOrBottomEdgeKeepTheirForm) {
    for (int sides = 3; sides <= 8; ++sides) {
        SCOPED_TRACE(sides);
        PaintCanvas inside(16, 16), crossing(16, 16);
        SetShape(inside, 6, 6, 7, 6, sides);
        // This is the same box moved by -8 and -9, so it sticks out on the left and at the bottom.
        SetShape(crossing, -2, -3, 7, 6, sides);
        inside.target.polygonAngle = crossing.target.polygonAngle = 10;
        EXPECT_EQ(DrawPolygonOutline(inside.target), kErrNone);
        EXPECT_EQ(DrawPolygonOutline(crossing.target), kErrNone);
        PixelSet moved;
        for (auto [x, y] : inside.PixelsOf(0, 1)) {
            // Pixels moved off the canvas are left out of the expectation: column 6 would land on
            // -2, while (8, 9) lands on (0, 0). A shape squeezed into the canvas instead of
            // clipped would fail here.
            if (x - 8 >= 0 && y - 9 >= 0)
                moved.insert({x - 8, y - 9});
        }
        EXPECT_EQ(crossing.PixelsOf(0, 1), moved);
    }
}

} // namespace
} // namespace kv
