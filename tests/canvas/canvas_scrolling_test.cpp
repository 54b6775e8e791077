#include "canvas_fixture.h"
#include "canvas_scrolling.h"
#include "canvas_view.h"
#include "notifications.h"
#include "qt_input.h"
#include "scroll_bar.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A 40 x 30 image at zoom 4 in a view of 10 x 12 pixels: page steps 5 and 6.
class CanvasScrollingTest : public test::CanvasFixture {
  protected:
    void SetUp() override { create(4, extraWidth() + 40, extraHeight() + 48); }
};

TEST_F(CanvasScrollingTest, CommandsMoveTheViewWithinTheImage) {
    struct Case {
        const char* name;
        bool vertical;
        int32_t first; // first row or column before
        int command;
        int position;
        int32_t expectedFirst;
    };
    using namespace scroll;
    const Case cases[] = {
        {"line up", true, 0, kLineUp, 0, 1},
        {"line up at the top", true, 18, kLineUp, 0, 18},
        {"line down at the bottom", true, 0, kLineDown, 0, 0},
        {"page up", true, 0, kPageUp, 0, 6},
        {"page up near the top", true, 15, kPageUp, 0, 18},
        {"page down", true, 10, kPageDown, 0, 4},
        {"slider at the top", true, 0, kSliderPosition, 0, 18},
        {"slider at the bottom", true, 9, kSliderPosition, 18, 0},
        {"slider track does not move", true, 9, kSliderTrack, 0, 9},
        {"line right", false, 0, kLineDown, 0, 1},
        {"line left at the edge", false, 0, kLineUp, 0, 0},
        {"page left near the edge", false, 3, kPageUp, 0, 0},
        {"page right", false, 0, kPageDown, 0, 5},
        {"page right up to the edge", false, 28, kPageDown, 0, 30},
        {"page right one column short of the edge", false, 29, kPageDown, 0, 29},
        {"slider", false, 0, kSliderPosition, 30, 30},
        {"slider beyond the range", false, 0, kSliderPosition, 31, 30},
    };
    DocumentSlot& slot = fx.slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot.flags &= ~kRepaintPending;
        if (c.vertical) {
            slot.firstRow = c.first;
            slot.endRow = c.first + 12;
            ScrollCanvasVertically(slot, c.command, c.position);
            EXPECT_EQ(slot.firstRow, c.expectedFirst);
            EXPECT_EQ(slot.endRow, c.expectedFirst + 12);
            if (c.command != kSliderTrack) {
                EXPECT_EQ(slot.vertScroll->value(), 30 - slot.endRow);
            }
        } else {
            slot.firstColumn = c.first;
            slot.endColumn = c.first + 10;
            ScrollCanvasHorizontally(slot, c.command, c.position);
            EXPECT_EQ(slot.firstColumn, c.expectedFirst);
            EXPECT_EQ(slot.endColumn, c.expectedFirst + 10);
            if (c.command != kSliderTrack) {
                EXPECT_EQ(slot.horzScroll->value(), slot.firstColumn);
            }
        }
        EXPECT_EQ((slot.flags & kRepaintPending) != 0, c.command != kSliderTrack);
    }
}

TEST_F(CanvasScrollingTest, ScrollBarsAndKeysReachTheViewOnlyInEditMode) {
    DocumentSlot& slot = fx.slot;
    CanvasView* view = static_cast<CanvasView*>(slot.canvasView);
    slot.vertScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(slot.firstRow, 1);
    slot.horzScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slot.firstColumn, 5);

    test::PressKey(view, Qt::Key_Right);
    EXPECT_EQ(slot.firstColumn, 6);
    test::PressKey(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(slot.firstColumn, 1);
    test::PressKey(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(slot.firstRow, 7);
    test::PressKey(view, Qt::Key_PageDown);
    EXPECT_EQ(slot.firstRow, 1);
    test::PressKey(view, Qt::Key_Down);
    EXPECT_EQ(slot.firstRow, 0);

    // Busy: no input reaches the canvas.
    slot.flags |= kBusy;
    test::PressKey(view, Qt::Key_Up);
    EXPECT_EQ(slot.firstRow, 0);
    slot.flags &= ~kBusy;

    // An axis the image fits on does not scroll.
    slot.vertScrollMax = 0;
    view->scroll(0x8007, true, scroll::kLineUp, 0);
    EXPECT_EQ(slot.firstRow, 0);
}

} // namespace
} // namespace kv
