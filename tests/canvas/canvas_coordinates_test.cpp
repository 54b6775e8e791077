#include "canvas_coordinates.h"
#include "canvas_fixture.h"
#include "pm_rect.h"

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

TEST_F(CanvasCoordinatesTest, ThePointerMovesOntoAVisiblePixel) {
    create(2, extraWidth() + 20, extraHeight() + 20); // columns 0 to 9, rows 0 to 9
    DocumentSlot& slot = fx.slot;
    QWidget* view = slot.canvasView;
    const auto expected = [&](int x, int y) {
        return view->mapToGlobal(ToQtPoint(PmPoint{x, y}, view->height()));
    };
    MovePointerToPixel(slot, 3, 4);
    EXPECT_EQ(scripted.services.pointer, expected(6, 8));
    MovePointerToPixel(slot, 25, -2);
    EXPECT_EQ(scripted.services.pointer, expected(18, 0));
}

} // namespace
} // namespace kv
