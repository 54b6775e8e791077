#include "canvas.h"
#include "canvas_fixture.h"
#include "canvas_view.h"
#include "scroll_bar.h"

#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

class CanvasTest : public test::CanvasFixture {};

TEST_F(CanvasTest, CreationStoresTheWindowsAndZoomSwitchesTheMode) {
    create(0);
    DocumentSlot& slot = fx.slot;
    ASSERT_NE(slot.canvasView, nullptr);
    EXPECT_EQ(slot.canvasView->objectName(), "BitmapView");
    EXPECT_EQ(slot.canvasView->parentWidget(), slot.canvasFrame);
    EXPECT_EQ(slot.vertScroll, slot.canvasFrame->verticalScrollBar());
    EXPECT_EQ(slot.horzScroll, slot.canvasFrame->horizontalScrollBar());
    EXPECT_FALSE(slot.flags & kEditMode);
    EXPECT_FALSE(slot.vertScroll->isVisible());
    // Parked scroll bars leave their room to the view.
    const SystemMetrics& m = CurrentSystemMetrics();
    EXPECT_EQ(slot.canvasView->width(), 400 - 2 * m.borderWidth);
    EXPECT_EQ(slot.canvasView->height(), 300 - 2 * m.borderHeight - m.titleBarHeight);
    EXPECT_TRUE(fx.host.checked.at(51));

    const int fitsBefore = fx.host.fits;
    SetZoom(slot, 3);
    EXPECT_EQ(slot.zoom, 3);
    EXPECT_TRUE(slot.flags & kEditMode);
    EXPECT_TRUE(slot.flags & kRebuildPending);
    EXPECT_TRUE(slot.flags & kLayoutReady);
    EXPECT_FALSE(fx.host.checked.at(51));
    EXPECT_TRUE(fx.host.checked.at(54));
    EXPECT_EQ(fx.host.fits, fitsBefore + 1);
    EXPECT_TRUE(slot.vertScroll->isVisible());
    EXPECT_TRUE(slot.horzScroll->isVisible());

    SetZoom(slot, 0);
    EXPECT_FALSE(slot.flags & kEditMode);
    EXPECT_FALSE(fx.host.checked.at(54));
    EXPECT_FALSE(slot.horzScroll->isVisible());
}

// The view gets exactly the zoomed pixels the layout counted: the frame's
// border is on both sides, so a view one pel short would hide the last column
// and row for good. The view starts on the picture's top-left corner (the
// last rows of the bottom-up frame), where the vertical bar's position is 0.
TEST_F(CanvasTest, LayoutGivesTheViewExactlyTheVisiblePixels) {
    struct Case {
        ZoomLevel level;
        int areaWidth;
        int areaHeight;
        int columns;
        int rows;
        QSize view;
    };
    const Case cases[] = {
        {{2, 1}, 400, 300, 40, 30, {80, 60}},                              // the whole image
        {{4, 1}, extraWidth() + 43, extraHeight() + 50, 10, 12, {40, 48}}, // whole pixels
        {{1, 1}, extraWidth() + 17, extraHeight() + 9, 17, 9, {17, 9}},
        {{1, 2}, 400, 300, 40, 30, {20, 15}},                          // half
        {{1, 4}, 400, 300, 40, 30, {10, 8}},                           // a cut block at the top
        {{1, 2}, extraWidth() + 7, extraHeight() + 5, 14, 10, {7, 5}}, // part of it
        {{32, 1}, extraWidth() + 100, extraHeight() + 70, 3, 2, {96, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level.zoom << "/" << c.level.zoomOut);
        create(c.level, c.areaWidth, c.areaHeight);
        const DocumentSlot& slot = fx.slot;
        EXPECT_EQ(slot.firstColumn, 0);
        EXPECT_EQ(slot.endColumn, c.columns);
        EXPECT_EQ(slot.endRow, 30);
        EXPECT_EQ(slot.firstRow, 30 - c.rows);
        EXPECT_EQ(slot.horzScrollMax, 40 - c.columns);
        EXPECT_EQ(slot.vertScrollMax, 30 - c.rows);
        EXPECT_EQ(slot.pageStepX, c.columns);
        EXPECT_EQ(slot.pageStepY, c.rows);
        EXPECT_EQ(slot.lineStepX, std::max(c.columns / 10, 1));
        EXPECT_EQ(slot.lineStepY, std::max(c.rows / 10, 1));
        EXPECT_EQ(slot.canvasView->size(), c.view);
        EXPECT_EQ(slot.vertScroll->value(), 0);
        EXPECT_EQ(slot.vertScroll->maximum(), 30 - c.rows);
        EXPECT_EQ(slot.vertScroll->pageStep(), c.rows);
        EXPECT_EQ(slot.horzScroll->value(), 0);
        EXPECT_EQ(slot.horzScroll->pageStep(), c.columns);
        delete fx.slot.canvasFrame;
    }
}

// Every zoom step is a menu item of its own and checks it; a zoom the menu
// does not offer falls back to 1x.
TEST_F(CanvasTest, EachZoomStepChecksItsItem) {
    create(1);
    DocumentSlot& slot = fx.slot;
    std::set<int> commands;
    for (const ZoomStep& step : ZoomSteps()) {
        SetZoomLevel(slot, step.level);
        EXPECT_EQ(ZoomOf(slot), step.level);
        EXPECT_TRUE(fx.host.checked.at(step.command)) << step.command;
        EXPECT_EQ(ZoomOfCommand(step.command), step.level);
        commands.insert(step.command);
    }
    EXPECT_EQ(commands.size(), ZoomSteps().size());
    EXPECT_EQ(commands.count(51), 0u);
    SetZoom(slot, 5);
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{1, 1}));
    EXPECT_TRUE(fx.host.checked.at(52));
    EXPECT_FALSE(fx.host.checked.at(ZoomCommand({32, 1})));
}

TEST_F(CanvasTest, PreviewModeLeavesTheAreaAsItIs) {
    create(0);
    EXPECT_EQ(FitCanvasToArea(fx.slot, 333, 222), (CanvasAreaSize{333, 222}));
}

// A wider view keeps the top-left visible pixel unless that would show space
// beyond the image; the scroll bars follow, and whatever was being drawn is
// abandoned.
TEST_F(CanvasTest, ResizingKeepsTheCornerAndCancelsTheShape) {
    create(2, extraWidth() + 20, extraHeight() + 20); // 10 x 10 pixels
    DocumentSlot& slot = fx.slot;
    slot.firstColumn = 25;
    slot.endColumn = 35;
    slot.firstRow = 3;
    slot.endRow = 13;
    slot.flags |= kSelectionActive;
    slot.trackState = uint32_t{kToolLine} | kTrackCorner;
    slot.tool = kToolLine;
    slot.chosenTool = kToolEllipse;
    slot.flags &= ~kMenuUpdatePending;

    CanvasViewResized(slot, 40, 30); // 20 x 15 pixels
    EXPECT_EQ(slot.endColumn, 40);
    EXPECT_EQ(slot.firstColumn, 20);
    EXPECT_EQ(slot.endRow, 15);
    EXPECT_EQ(slot.firstRow, 0);
    EXPECT_EQ(slot.horzScrollMax, 20);
    EXPECT_EQ(slot.vertScrollMax, 15);
    EXPECT_EQ(slot.vertScroll->value(), 15);
    EXPECT_EQ(slot.horzScroll->value(), 20);
    EXPECT_FALSE(slot.flags & kSelectionActive);
    EXPECT_TRUE(slot.flags & kMenuUpdatePending);
    EXPECT_EQ(slot.trackState, 0u);
    EXPECT_EQ(slot.tool, kToolEllipse);

    // Larger than the image at this zoom: all of it.
    CanvasViewResized(slot, 500, 500);
    EXPECT_EQ(slot.firstColumn, 0);
    EXPECT_EQ(slot.endColumn, 40);
    EXPECT_EQ(slot.firstRow, 0);
    EXPECT_EQ(slot.endRow, 30);
}

TEST_F(CanvasTest, ResizingDoesNothingUntilTheLayoutIsReady) {
    create(1);
    fx.slot.flags &= ~kLayoutReady;
    fx.slot.flags |= kSelectionActive;
    CanvasViewResized(fx.slot, 5, 5);
    EXPECT_EQ(fx.slot.endColumn, 40);
    EXPECT_TRUE(fx.slot.flags & kSelectionActive);
}

} // namespace
} // namespace kv
