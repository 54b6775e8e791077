// The square pen and straight runs.

#include "paint_canvas.h"
#include "pen_spans.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

TEST(PenSpansTest, PenCoversTheSameCellsAcrossARunAsItsSquare) {
    // Pen sizes 1 to 4 around row/column 3 of a 7 × 7 canvas: offsets
    // −((p − 1) / 2) to p / 2.
    struct Case {
        int low, high; // columns (and rows) the square covers
        Picture square;
    };
    const Case cases[] = {
        {3, 3, {".......", ".......", ".......", "...1...", ".......", ".......", "......."}},
        {3, 4, {".......", ".......", "...11..", "...11..", ".......", ".......", "......."}},
        {2, 4, {".......", ".......", "..111..", "..111..", "..111..", ".......", "......."}},
        {2, 5, {".......", "..1111.", "..1111.", "..1111.", "..1111.", ".......", "......."}},
    };
    for (int pen = 1; pen <= 4; ++pen) {
        SCOPED_TRACE(pen);
        const Case& c = cases[pen - 1];
        PaintCanvas brush(7, 7), across(7, 7), along(7, 7);
        for (PaintCanvas* canvas : {&brush, &across, &along})
            canvas->target.penSize = pen;
        PlotBrush(brush.target, 3, 3, 1);
        EXPECT_EQ(brush.Rows(0), c.square);
        // A run over the square's columns is widened across onto its rows.
        ThickHorizontalSpan(across.target, 3, c.low, c.high, 1);
        EXPECT_EQ(across.Rows(0), c.square);
        ThickVerticalSpan(along.target, 3, c.high, c.low, 1);
        EXPECT_EQ(along.Rows(0), c.square);
    }
}

TEST(PenSpansTest, ThickRunIsWidenedAcrossButNotAtItsEnds) {
    PaintCanvas canvas(9, 5);
    canvas.target.penSize = 3;
    ThickHorizontalSpan(canvas.target, 2, 6, 2, 1); // ends given in either order
    EXPECT_EQ(canvas.Rows(0),
              (Picture{".........", "..11111..", "..11111..", "..11111..", "........."}));
}

TEST(PenSpansTest, EverythingIsCutToTheImage) {
    PaintCanvas canvas(4, 3);
    canvas.target.penSize = 5;
    PlotBrush(canvas.target, 0, 0, 1);            // bottom-left corner
    PlotBrush(canvas.target, 2, 3, 2);            // top-right corner
    HorizontalSpan(canvas.target, -1, -5, 10, 3); // below the image
    HorizontalSpan(canvas.target, 3, -5, 10, 3);  // above it
    VerticalSpan(canvas.target, 4, -5, 10, 3);    // right of it
    VerticalSpan(canvas.target, -1, -5, 10, 3);   // left of it
    EXPECT_EQ(canvas.Rows(0), (Picture{"1222", "1222", "1222"}));
    HorizontalSpan(canvas.target, 1, -5, 10, 3);
    VerticalSpan(canvas.target, 0, -5, 10, 4);
    EXPECT_EQ(canvas.Rows(0), (Picture{"4222", "4333", "4222"}));
}

TEST(PenSpansTest, MaskEditingSetsOrClearsMaskCells) {
    PaintCanvas canvas(4, 3);
    canvas.target.maskEditing = true;
    canvas.target.penSize = 2;
    ThickHorizontalSpan(canvas.target, 0, 0, 3, 1);
    PlotBrush(canvas.target, 2, 0, 1);
    EXPECT_EQ(canvas.MaskRows(), (Picture{"11..", "1111", "1111"}));
    canvas.target.eraseMask = true;
    VerticalSpan(canvas.target, 1, 0, 2, 1);
    EXPECT_EQ(canvas.MaskRows(), (Picture{"1...", "1.11", "1.11"}));
    EXPECT_EQ(canvas.Rows(0), (Picture{"....", "....", "...."}));
}

} // namespace
} // namespace kv
