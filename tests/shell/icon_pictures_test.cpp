#include "icon_pictures.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(IconPictures, HaveTheirSizes) {
    for (int icon : {1, 5, 7, 8, 9}) {
        EXPECT_EQ(DrawIcon(icon).size(), QSize(32, 32)) << icon;
    }
    EXPECT_TRUE(DrawIcon(2).isNull());
}

// The desktop's application icon is the main frame's icon, redrawn at each size.
TEST(IconPictures, ApplicationIconIsTheMainIconAtAnySize) {
    EXPECT_EQ(DrawApplicationIcon(kIconSize), DrawIcon(kMainIcon));
    for (int size : {16, 256}) {
        EXPECT_EQ(DrawApplicationIcon(size).size(), QSize(size, size));
    }
}

} // namespace
} // namespace kv
