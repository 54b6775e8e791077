// Snapping and the corner, centre and move modes of a tracked shape.

#include "shape_box.h"
#include "shape_tracking.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ShapeTrackingTest, SnapGoesToTheNearestMultipleWithHalvesGoingUp) {
    const int cases[][3] = {
        // value, step, snapped
        {1, 4, 0}, {2, 4, 4}, {5, 4, 4}, {6, 4, 8}, {0, 4, 0},
        {7, 3, 6}, {8, 3, 9}, {5, 1, 5}, {5, 0, 5}, {1, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapToGrid(c[0], c[1]), c[2]) << c[0] << " step " << c[1];
}

TEST(ShapeTrackingTest, NegativeExtentEndsTheBoxAtTheAnchor) {
    const ShapeBox left = ShapeBoxOf(10, 5, -3, 2);
    EXPECT_EQ(left.left, 8);
    EXPECT_EQ(left.width, 3);
    const ShapeBox right = ShapeBoxOf(10, 5, 3, -2);
    EXPECT_EQ(right.left, 10);
    EXPECT_EQ(right.width, 3);
    EXPECT_EQ(right.bottom, 4);
    EXPECT_EQ(right.height, 2);
    EXPECT_TRUE(ShapeBoxOf(10, 5, 0, 4).Empty());
}

TEST(ShapeTrackingTest, CornerModeFollowsThePointerOrKeepsTheShapeSquare) {
    struct Case {
        const char* name;
        ShapeTrack before;
        int column, row;
        bool square;
        ShapeTrack after;
        bool pointerMoves;
    };
    const Case cases[] = {
        {"free corner", {10, 10, 2, 3, 12, 13}, 15, 11, false, {10, 10, 5, 1, 15, 11}, false},
        {"square from the anchor: the wider motion decides",
         {10, 10, 0, 0, 10, 10},
         15,
         8,
         true,
         {10, 10, 5, -5, 15, 5},
         true},
        {"square, the taller motion decides",
         {10, 10, 0, 0, 10, 10},
         8,
         16,
         true,
         {10, 10, -6, 6, 4, 16},
         true},
        {"square on the diagonal already",
         {10, 10, 2, 2, 12, 12},
         13,
         13,
         true,
         {10, 10, 3, 3, 13, 13},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeTrack shape = c.before;
        EXPECT_EQ(TrackCorner(shape, c.column, c.row, c.square), c.pointerMoves);
        EXPECT_EQ(shape.anchorX, c.after.anchorX);
        EXPECT_EQ(shape.anchorY, c.after.anchorY);
        EXPECT_EQ(shape.extentX, c.after.extentX);
        EXPECT_EQ(shape.extentY, c.after.extentY);
        EXPECT_EQ(shape.cursorX, c.after.cursorX);
        EXPECT_EQ(shape.cursorY, c.after.cursorY);
    }
}

TEST(ShapeTrackingTest, CentreModeGrowsAboutTheCentreItHad) {
    // Anchor column 10, extent 4 (cursor on the corner, 14): a move to column
    // 15 gives extent 6 and anchor 9, keeping the centre column 12.
    ShapeTrack shape{10, 20, 4, 4, 14, 24};
    EXPECT_FALSE(TrackCentre(shape, 15, 24, false));
    EXPECT_EQ(shape.extentX, 6);
    EXPECT_EQ(shape.anchorX, 9);
    EXPECT_EQ(shape.extentY, 4);
    EXPECT_EQ(shape.anchorY, 20);

    // Shrinking through zero to the other side keeps the centre too.
    ShapeTrack flipped{10, 20, 4, 4, 14, 24};
    TrackCentre(flipped, 8, 24, false);
    EXPECT_EQ(flipped.extentX, -3);
    EXPECT_EQ(flipped.anchorX, 14);
    EXPECT_EQ(flipped.cursorX, 11); // the corner, not the pointer's pixel

    // Square: the extents are made equal and the pointer goes to the corner.
    ShapeTrack square{10, 20, 4, 4, 14, 24};
    EXPECT_TRUE(TrackCentre(square, 17, 25, true));
    EXPECT_EQ(square.extentX, 8);
    EXPECT_EQ(square.extentY, 8);
    EXPECT_EQ(square.anchorX, 8);
    EXPECT_EQ(square.anchorY, 18);
    EXPECT_EQ(square.cursorX, 16);
    EXPECT_EQ(square.cursorY, 26);
}

TEST(ShapeTrackingTest, MoveModeCarriesTheCentreAndButtonTwoCyclesTheModes) {
    ShapeTrack shape{0, 0, 5, -4, 2, -2};
    TrackMove(shape, 20, 30);
    EXPECT_EQ(shape.anchorX, 18);
    EXPECT_EQ(shape.anchorY, 32);

    uint32_t state = 0x44; // corner mode, ellipse
    state = NextTrackingMode(state, shape);
    EXPECT_EQ(state, 0x84u | kTrackIgnoreMove); // centre mode, cursor on the corner
    EXPECT_EQ(shape.cursorX, 23);
    EXPECT_EQ(shape.cursorY, 28);
    state = NextTrackingMode(state, shape);
    EXPECT_EQ(state, 0x24u); // move mode, cursor on the centre
    EXPECT_EQ(shape.cursorX, 20);
    EXPECT_EQ(shape.cursorY, 30);
    state = NextTrackingMode(state | kTrackButton2, shape);
    EXPECT_EQ(state, 0x54u | kTrackIgnoreMove);
}

} // namespace
} // namespace kv
