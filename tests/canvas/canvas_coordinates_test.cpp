#include "canvas_coordinates.h"
#include "canvas_fixture.h"
#include "pm_rect.h"
#include "zoom_levels.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class CanvasCoordinatesTest : public test::CanvasFixture {};

TEST_F(CanvasCoordinatesTest, WindowPointsAndPixelsMapBothWays) {
    DocumentSlot& slot = fx.slot;
    slot.zoom = 3;
    slot.firstColumn = 10;
    slot.firstRow = 20;
    EXPECT_EQ(PixelFromWindow(slot, 7, 5), (CanvasPoint{12, 21}));
    EXPECT_EQ(PixelFromWindow(slot, 0, 0), (CanvasPoint{10, 20}));
    EXPECT_EQ(WindowFromPixel(slot, 12, 21), (CanvasPoint{6, 3}));
    EXPECT_EQ(WindowFromPixel(slot, 9, 20), (CanvasPoint{-3, 0}));
    // Left of the view: a column far beyond any image.
    EXPECT_EQ(PixelFromWindow(slot, -1, 5).x, 65535 / 3 + 10);
}

// With the view origin at (10, 20): a window point falls in one pixel, and a
// pixel's corner lies in that pixel again, at every zoom; below 1x a pel
// stands for the block of pixels that starts at its corner.
TEST_F(CanvasCoordinatesTest, EveryZoomMapsBothWays) {
    struct Case {
        ZoomLevel level;
        CanvasPoint window; // a window point
        CanvasPoint pixel;  // the pixel under it
        CanvasPoint corner; // the window point of that pixel's corner
    };
    const Case cases[] = {
        {{1, 4}, {7, 5}, {38, 40}, {7, 5}},      {{1, 2}, {7, 5}, {24, 30}, {7, 5}},
        {{1, 1}, {7, 5}, {17, 25}, {7, 5}},      {{2, 1}, {7, 5}, {13, 22}, {6, 4}},
        {{3, 1}, {7, 5}, {12, 21}, {6, 3}},      {{4, 1}, {7, 5}, {11, 21}, {4, 4}},
        {{6, 1}, {13, 5}, {12, 20}, {12, 0}},    {{8, 1}, {63, 64}, {17, 28}, {56, 64}},
        {{12, 1}, {100, 11}, {18, 20}, {96, 0}}, {{16, 1}, {47, 48}, {12, 23}, {32, 48}},
        {{24, 1}, {23, 24}, {10, 21}, {0, 24}},  {{32, 1}, {1000, 999}, {41, 51}, {992, 992}},
    };
    DocumentSlot& slot = fx.slot;
    slot.firstColumn = 10;
    slot.firstRow = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level.zoom << "/" << c.level.zoomOut);
        slot.zoom = c.level.zoom;
        slot.zoomOut = c.level.zoomOut;
        EXPECT_EQ(PixelFromWindow(slot, c.window.x, c.window.y), c.pixel);
        EXPECT_EQ(WindowFromPixel(slot, c.pixel.x, c.pixel.y), c.corner);
        EXPECT_EQ(PixelFromWindow(slot, c.corner.x, c.corner.y), c.pixel);
        // Left of and below the origin, whole pixels and blocks go on.
        const CanvasPoint before = WindowFromPixel(slot, 9, 19);
        EXPECT_EQ(before, (CanvasPoint{PelsFromPixels(slot, -1), PelsFromPixels(slot, -1)}));
        EXPECT_LT(before.x, 0);
    }
}

TEST_F(CanvasCoordinatesTest, ThePointerMovesOntoAVisiblePixel) {
    create(2, extraWidth() + 20, extraHeight() + 20); // columns 0 to 9, rows 20 to 29
    DocumentSlot& slot = fx.slot;
    QWidget* view = slot.canvasView;
    const auto expected = [&](int x, int y) {
        return view->mapToGlobal(ToQtPoint(PmPoint{x, y}, view->height()));
    };
    MovePointerToPixel(slot, 3, 24);
    EXPECT_EQ(scripted.services.pointer, expected(6, 8));
    MovePointerToPixel(slot, 25, -2);
    EXPECT_EQ(scripted.services.pointer, expected(18, 0));
    MovePointerToPixel(slot, -4, 40);
    EXPECT_EQ(scripted.services.pointer, expected(0, 18));
}

} // namespace
} // namespace kv
