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

} // namespace
} // namespace kv
