// Ellipses in the shape box.

#include "ellipse_shape.h"
#include "paint_canvas.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;
using test::PixelSet;

// The box is an anchor pixel and signed extents; a negative extent runs left or down from the
// anchor. The last two members, the cursor, are set to 0.
void SetBox(PaintCanvas& canvas, int anchorX, int anchorY, int extentX, int extentY) {
    canvas.target.shape = {anchorX, anchorY, extentX, extentY, 0, 0};
}

TEST(EllipseShapeTest, SmallEllipseOutlineAndFill) {
    const PixelSet outline{{0, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 2}, {4, 1}};
    std::vector<PixelPoint> points;
    const int n = EllipseArcs(0, 0, 5, 3, points);
    // EllipseArcs returns the number of points in one arc and appends four arcs to the vector. The
    // arcs may share points, so they are gathered in a set before they are compared with the
    // outline.
    ASSERT_EQ(points.size(), size_t(4 * n));
    PixelSet fromArcs;
    for (const PixelPoint& p : points)
        fromArcs.insert({int(p.x), int(p.y)});
    EXPECT_EQ(fromArcs, outline);

    PaintCanvas drawn(5, 3), filled(5, 3);
    SetBox(drawn, 0, 0, 5, 3);
    // This is the same box as the one above, given from the opposite corner. The anchor pixel
    // counts as part of the extent, so from column 4 an extent of -5 covers columns 4 to 0, and
    // from row 2 an extent of -3 covers rows 2 to 0.
    SetBox(filled, 4, 2, -5, -3);
    drawn.target.penSize = 5; // the outline is one pixel wide whatever the pen
    EXPECT_EQ(DrawEllipseShape(drawn.target, false), 0);
    EXPECT_EQ(DrawEllipseShape(filled.target, true), 0);
    EXPECT_EQ(drawn.PixelsOf(0, 1), outline);
    EXPECT_EQ(filled.Rows(0), (Picture{".111.", "11111", ".111."}));
}

TEST(EllipseShapeTest, BoxOnePixelWideOrHighGivesTheRunAcrossIt) {
    struct Case {
        int width, height;
        Picture expected;
    };
    // Pictures list the top row first while row 0 is the bottom one, so a box anchored at row 0
    // shows up in the last strings. Outline and fill must give the same run here.
    const Case cases[] = {
        {1, 4, {"......", ".1....", ".1....", ".1....", ".1...."}},
        {1, 5, {".1....", ".1....", ".1....", ".1....", ".1...."}},
        {5, 1, {"......", "......", "......", "......", ".11111"}},
        {4, 1, {"......", "......", "......", "......", ".1111."}},
        {1, 1, {"......", "......", "......", "......", ".1...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        for (bool fill : {false, true}) {
            PaintCanvas canvas(6, 5);
            SetBox(canvas, 1, 0, c.width, c.height);
            EXPECT_EQ(DrawEllipseShape(canvas.target, fill), kErrNone);
            EXPECT_EQ(canvas.Rows(0), c.expected);
        }
    }
}

// Over many box sizes the filled ellipse stays in its box, touches all four
// sides, is one run per row, mirrors left to right and top to bottom, and
// holds its outline.
TEST(EllipseShapeTest, EllipsesOfEverySizeAreSymmetricConvexAndFillTheirBox) {
    for (int w = 1; w <= 48; ++w) {
        for (int h = 1; h <= 48; ++h) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            PaintCanvas outline(w, h), filled(w, h);
            SetBox(outline, 0, 0, w, h);
            SetBox(filled, 0, 0, w, h);
            EXPECT_EQ(DrawEllipseShape(outline.target, false), kErrNone);
            EXPECT_EQ(DrawEllipseShape(filled.target, true), kErrNone);
            const Picture ink = filled.Rows(0);
            const Picture line = outline.Rows(0);
            std::string columnsUsed(size_t(w), '.');
            for (int y = 0; y < h; ++y) {
                const std::string& row = ink[size_t(y)];
                ASSERT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
                // Row y is compared with the row equally far from the other end, which checks the
                // mirroring from top to bottom.
                ASSERT_EQ(row, ink[size_t(h - 1 - y)]) << "row " << y;
                const size_t first = row.find('1'), last = row.rfind('1');
                // Ink in each row, together with the check of columnsUsed below, means that the
                // ellipse reaches all four sides of its box.
                ASSERT_NE(first, std::string::npos) << "row " << y;
                // The first gap after the first inked pixel must come right after the last one, or
                // the row has a hole. In ".111." last is 3 and the gap is at 4; in "11111" last +
                // 1 equals the width, so no gap may be found.
                ASSERT_EQ(row.find('.', first),
                          last + 1 == size_t(w) ? std::string::npos : last + 1);
                for (int x = 0; x < w; ++x) {
                    if (row[size_t(x)] == '1')
                        columnsUsed[size_t(x)] = '1';
                    if (line[size_t(y)][size_t(x)] == '1') {
                        ASSERT_EQ(row[size_t(x)], '1') << x << "," << y;
                    }
                }
            }
            ASSERT_EQ(columnsUsed, std::string(size_t(w), '1'));
        }
    }
}

// The same ellipse is drawn once wholly inside and once over the corner, to show that the box is
// not cut down to the image before the curve is worked out.
TEST(EllipseShapeTest, EllipseCrossingTheLeftOrBottomEdgeKeepsItsForm) {
    for (int w : {4, 5, 8}) {
        SCOPED_TRACE(w);
        PaintCanvas inside(20, 20), crossing(20, 20);
        SetBox(inside, 8, 8, w, 6);
        SetBox(crossing, -1, -2, w, 6);
        EXPECT_EQ(DrawEllipseShape(inside.target, false), kErrNone);
        EXPECT_EQ(DrawEllipseShape(crossing.target, false), kErrNone);
        PixelSet moved;
        for (auto [x, y] : inside.PixelsOf(0, 1)) {
            // The anchors (8, 8) and (-1, -2) lie 9 columns and 10 rows apart. Moved by that much,
            // pixels with a negative column or row fall off the image and are left out of the
            // expected set.
            if (x - 9 >= 0 && y - 10 >= 0)
                moved.insert({x - 9, y - 10});
        }
        EXPECT_EQ(crossing.PixelsOf(0, 1), moved);
    }
}

TEST(EllipseShapeTest, MaskEditingAlwaysFillsAndEraseClears) {
    PaintCanvas canvas(5, 3);
    SetBox(canvas, 0, 0, 5, 3);
    canvas.target.maskEditing = true;
    EXPECT_EQ(DrawEllipseShape(canvas.target, false), kErrNone);
    EXPECT_EQ(canvas.MaskRows(), (Picture{".111.", "11111", ".111."}));
    canvas.target.eraseMask = true;
    // The 3 x 3 ellipse covers column 2 in its outer rows and columns 1 to 3 in the middle one.
    // Clearing these turns ".111." into ".1.1." and "11111" into "1...1".
    SetBox(canvas, 1, 0, 3, 3);
    EXPECT_EQ(DrawEllipseShape(canvas.target, false), kErrNone);
    EXPECT_EQ(canvas.MaskRows(), (Picture{".1.1.", "1...1", ".1.1."}));
    // While the mask is edited, the frame's own pixels stay as they were.
    EXPECT_EQ(canvas.Rows(0), (Picture{".....", ".....", "....."}));
}

} // namespace
} // namespace kv
