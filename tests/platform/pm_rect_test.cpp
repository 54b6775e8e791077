#include "pm_rect.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct RectCase {
    PmRect pm;
    int parentHeight;
    QRect qt;
};

TEST(PmRect, ConvertsBottomLeftGeometryToQtAndBack) {
    const RectCase cases[] = {
        {{0, 0, 10, 5}, 100, QRect(0, 95, 10, 5)},      // at the bottom edge
        {{3, 95, 10, 5}, 100, QRect(3, 0, 10, 5)},      // at the top edge
        {{0, 0, 320, 240}, 240, QRect(0, 0, 320, 240)}, // fills the parent
        {{5, 20, 0, 0}, 50, QRect(5, 30, 0, 0)},        // zero size keeps its corner
        {{-4, -2, 8, 4}, 10, QRect(-4, 8, 8, 4)},       // partly outside
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(ToQtGeometry(c.pm, c.parentHeight), c.qt);
        EXPECT_EQ(FromQtGeometry(c.qt, c.parentHeight), c.pm);
    }
}

TEST(PmRect, PelRowZeroIsTheBottomRow) {
    EXPECT_EQ(ToQtPoint({0, 0}, 10), QPoint(0, 9));
    EXPECT_EQ(ToQtPoint({7, 9}, 10), QPoint(7, 0));
    EXPECT_EQ(FromQtPoint(QPoint(2, 3), 10), (PmPoint{2, 6}));
}

} // namespace
} // namespace kv
