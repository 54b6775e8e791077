#include "indexed_image.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(IndexedImage, BottomUpRowsAreFlippedOnce) {
    uint8_t palette[768] = {};
    palette[3 * 5] = 5;
    palette[3 * 5 + 1] = 250;
    palette[3 * 5 + 2] = 7;
    // 3 x 2 pixels, stride 4; buffer row 0 is the bottom line.
    const uint8_t pixels[] = {1, 2, 3, 0, 4, 5, 6, 0};
    const QImage image = IndexedImageFromBottomUp(pixels, 3, 2, 4, palette);
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixelIndex(0, 1), 1); // bottom line
    EXPECT_EQ(image.pixelIndex(2, 0), 6); // top line
    EXPECT_EQ(image.color(5), qRgb(5, 250, 7));
}

} // namespace
} // namespace kv
