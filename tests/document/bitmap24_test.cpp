// The 24-bit clipboard picture: building it from a frame and scaling it.

#include "bitmap24.h"
#include "paint_canvas.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;

TEST(Bitmap24Test, BoxBecomesBlueGreenRedRowsFromTheBottomPaddedToFourBytes) {
    PaintCanvas canvas(4, 3);
    canvas.Document()->globalColours[1] = {10, 20, 30};
    canvas.Document()->globalColours[2] = {40, 50, 60};
    canvas.Draw(0, {"1111", "1222", "1121"});
    Bitmap24 picture;
    ASSERT_EQ(BoxToBitmap24(canvas.Document(), canvas.Frame(0), ShapeBoxOf(1, 0, 3, 2), picture),
              0);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    const std::vector<uint8_t> expected{
        30, 20, 10, 60, 50, 40, 30, 20, 10, 0, 0, 0, // bottom row: 1 2 1
        60, 50, 40, 60, 50, 40, 60, 50, 40, 0, 0, 0, // row 1: 2 2 2
    };
    EXPECT_EQ(picture.bits, expected);

    // A box reaching past the image gives the part on it; an empty box nothing.
    ASSERT_EQ(BoxToBitmap24(canvas.Document(), canvas.Frame(0), ShapeBoxOf(2, 1, 5, -4), picture),
              0);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(BoxToBitmap24(canvas.Document(), canvas.Frame(0), ShapeBoxOf(2, 1, 0, 2), picture),
              0);
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.bits.empty());

    ASSERT_EQ(FrameToBitmap24(canvas.Document(), canvas.Frame(0), picture), 0);
    EXPECT_EQ(picture.width, 4);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.bits.size(), 3u * 12u);
}

// Pels are numbered 1.. in the blue byte so that each can be traced.
Bitmap24 Numbered(int width, int height) {
    Bitmap24 picture;
    picture.width = width;
    picture.height = height;
    picture.bits.assign(size_t(height) * Bitmap24::RowSize(width), 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture.Pel(column, row)[0] = uint8_t(1 + row * width + column);
    return picture;
}

std::vector<int> Blues(const Bitmap24& picture) {
    std::vector<int> blues;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            blues.push_back(picture.Pel(column, row)[0]);
    return blues;
}

TEST(Bitmap24Test, ScalingTakesTheNearestPelWithoutSmoothing) {
    Bitmap24 scaled;
    ASSERT_EQ(ScaleBitmap24(Numbered(2, 2), 4, 4, scaled), 0);
    EXPECT_EQ(Blues(scaled), (std::vector<int>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    ASSERT_EQ(ScaleBitmap24(Numbered(4, 1), 2, 1, scaled), 0);
    EXPECT_EQ(Blues(scaled), (std::vector<int>{2, 4}));
    ASSERT_EQ(ScaleBitmap24(Numbered(3, 1), 5, 2, scaled), 0);
    EXPECT_EQ(Blues(scaled), (std::vector<int>{1, 1, 2, 3, 3, 1, 1, 2, 3, 3}));
    EXPECT_EQ(scaled.bits.size(), 2u * 16u);

    // Nothing to scale, or a picture shorter than its size says: empty.
    EXPECT_EQ(ScaleBitmap24(Bitmap24{}, 3, 3, scaled), 0);
    EXPECT_EQ(scaled.width, 0);
    Bitmap24 truncated = Numbered(3, 3);
    truncated.bits.resize(20);
    EXPECT_EQ(ScaleBitmap24(truncated, 3, 3, scaled), 0);
    EXPECT_EQ(scaled.width, 0);
}

} // namespace
} // namespace kv
