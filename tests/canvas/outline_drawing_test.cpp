/*
 * Checks box outlines, crosses and plus signs by drawing them on a white image of 20 by 20 and
 * collecting the pels that are no longer white. Each drawing happens in an inner block, so the
 * painter is gone before the image is read. Coordinates count from the bottom-left while QImage
 * rows count from the top, so rows are flipped on reading.
 */
#include "outline_drawing.h"
#include "qt_test_application.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace kv {
namespace {

constexpr int kSize = 20;

QImage White() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pels that are not white, as (x, y) from the bottom-left.
std::set<std::pair<int, int>> Marked(const QImage& image) {
    std::set<std::pair<int, int>> marked;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if ((image.pixel(x, kSize - 1 - y) & 0xFFFFFF) != 0xFFFFFF) {
                marked.insert({x, y});
            }
        }
    }
    return marked;
}

TEST(OutlineDrawingTest, BoxOutlinesGrowOnePelAtATime) {
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        QImage image = White();
        {
            PmPainter painter(&image);
            DrawBoxOutline(painter, {6, 6, 9, 8}, 0x000000, count);
        }
        const auto marked = Marked(image);
        // The first outline runs from (5, 5) to (9, 8).
        EXPECT_TRUE(marked.contains({5, 5}));
        EXPECT_TRUE(marked.contains({9, 8}));
        EXPECT_FALSE(marked.contains({6, 6}));
        EXPECT_EQ(marked.contains({4, 4}), count == 2);
        EXPECT_EQ(marked.contains({10, 9}), count == 2);
        EXPECT_FALSE(marked.contains({3, 3}));
        // The first outline is 5 by 4 pels, with 2 * (5 + 4) - 4 = 14 on its edge, the second 7 by
        // 6 with 22. A count of 0 draws one outline, just as 1 does.
        EXPECT_EQ(marked.size(), count == 2 ? 14u + 22u : 14u);
    }
}

TEST(OutlineDrawingTest, CrossAndPlusInvertTheirLines) {
    QImage image = White();
    {
        PmPainter painter(&image);
        DrawCross(painter, {3, 3, 7, 7}, 0);
        EXPECT_EQ(painter.mix(), Mix::Overpaint);
    }
    auto marked = Marked(image);
    // With six pels to a diagonal the lines pass each other between pels, so none is inverted
    // twice.
    for (int i = 0; i <= 5; ++i) {
        EXPECT_TRUE(marked.contains({2 + i, 2 + i}));
        EXPECT_TRUE(marked.contains({2 + i, 7 - i}));
    }
    EXPECT_EQ(image.pixel(2, kSize - 1 - 2) & 0xFFFFFF, 0u); // inverted white

    image = White();
    {
        PmPainter painter(&image);
        DrawPlus(painter, {4, 4, 10, 10});
    }
    marked = Marked(image);
    // Vertical at x = 6 from 3 to 10, horizontal at y = 6 from 3 to 10; the
    // crossing pel is inverted twice.
    EXPECT_TRUE(marked.contains({6, 3}));
    EXPECT_TRUE(marked.contains({6, 10}));
    EXPECT_TRUE(marked.contains({3, 6}));
    EXPECT_TRUE(marked.contains({10, 6}));
    EXPECT_FALSE(marked.contains({6, 6}));
    // Two lines of 8 pels, less the shared one in each: 16 - 2 = 14.
    EXPECT_EQ(marked.size(), 14u);
}

} // namespace
} // namespace kv
