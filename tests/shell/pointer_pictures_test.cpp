/*
 * Checks the picture drawn for each resource number from 470 to 479, its size, its hot spot and an
 * opaque pixel near that spot, and expects a null image from the numbers on either side.
 */
#include "pointer_pictures.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PointerPictures, EveryToolPointerShowsSomethingAtItsHotSpot) {
    for (int resource = 470; resource <= 479; ++resource) {
        const PointerPicture pointer = DrawPointer(resource);
        ASSERT_EQ(pointer.image.size(), QSize(32, 32)) << resource;
        ASSERT_TRUE(pointer.image.rect().contains(pointer.hotX, pointer.hotY)) << resource;
        // Something opaque within two pixels of the hot spot: the user sees where it acts.
        bool visible = false;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // A hot spot at the edge puts part of this 5 by 5 square outside the picture, so
                // the point is tested before its pixel is read.
                const QPoint p(pointer.hotX + dx, pointer.hotY + dy);
                visible |=
                    pointer.image.rect().contains(p) && pointer.image.pixelColor(p).alpha() > 128;
            }
        }
        EXPECT_TRUE(visible) << resource;
    }
    EXPECT_TRUE(DrawPointer(469).image.isNull());
    EXPECT_TRUE(DrawPointer(480).image.isNull());
}

} // namespace
} // namespace kv
