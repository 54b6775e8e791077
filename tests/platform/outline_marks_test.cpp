// The marks drawn over cells: framed boxes, crosses and pluses, pel by pel.

#include "outline_marks.h"
#include "qt_test_application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using Picture = std::vector<std::string>; // top row first; '#' drawn

// The image as text: '#' where the pel is black, '.' where it is white.
Picture Show(const QImage& image) {
    Picture rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += (image.pixel(x, y) & 0xFFFFFF) == 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

template <typename Draw> Picture Marked(int side, Draw draw) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PmPainter painter(&image);
        painter.setColour(colours::kBlack);
        draw(painter);
    }
    return Show(image);
}

TEST(OutlineMarksTest, BoxOutlinesGrowOutwardsRoundTheBox) {
    const Picture twice = Marked(10, [](PmPainter& p) { DrawBoxOutline(p, {4, 4, 7, 7}, 2); });
    EXPECT_EQ(twice,
              (Picture{"..........", "..#######.", "..#######.", "..##...##.", "..##...##.",
                       "..##...##.", "..#######.", "..#######.", "..........", ".........."}));
    // A count under 1 still draws one outline.
    const Picture once = Marked(6, [](PmPainter& p) { DrawBoxOutline(p, {2, 2, 4, 4}, 0); });
    EXPECT_EQ(once, (Picture{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
}

TEST(OutlineMarksTest, CrossAndPlusAreDrawnInvertedAndLeaveOverpaint) {
    Mix after = Mix::Invert;
    const Picture cross = Marked(8, [&](PmPainter& p) {
        p.setMix(Mix::Invert);
        DrawCross(p, {2, 2, 6, 6});
        after = p.mix();
    });
    EXPECT_EQ(cross, (Picture{"........", ".#....#.", "..#..#..", "...##...", "...##...",
                              "..#..#..", ".#....#.", "........"}));
    EXPECT_EQ(after, Mix::Overpaint);

    // The two strokes of the plus cross on one pel, which they invert twice.
    after = Mix::Invert;
    const Picture plus = Marked(8, [&](PmPainter& p) {
        DrawPlus(p, {2, 2, 6, 6});
        after = p.mix();
    });
    EXPECT_EQ(plus, (Picture{"........", "...#....", "...#....", "...#....", ".##.###.", "...#....",
                             "...#....", "........"}));
    EXPECT_EQ(after, Mix::Overpaint);
}

} // namespace
} // namespace kv
