/*
 * Tests how the canvas view moves over an image and changes its zoom, both through direct calls
 * and through Qt wheel, key and scroll bar events. The shared state is the slot's visible range,
 * firstRow to endRow and firstColumn to endColumn: scrolling moves both ends together, and the
 * scroll bars have to agree with them. Rows count from the bottom of the image while the vertical
 * bar counts from the top, so the bar's value is the image height minus endRow. One fixture keeps
 * a small image at a fixed zoom to check steps and edges; the other uses a large image, so that
 * zooming has room to keep a pixel in place.
 */
#include "canvas.h"
#include "canvas_coordinates.h"
#include "canvas_fixture.h"
#include "canvas_scrolling.h"
#include "canvas_view.h"
#include "notifications.h"
#include "qt_input.h"
#include "scroll_bar.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A 40 x 30 image at zoom 2 in a view of 20 x 24 pixels: line steps of 2
// (a tenth of the view), page steps of 20 and 24 (the view).
class CanvasScrollingTest : public test::CanvasFixture {
  protected:
    // The extra width and height are the room around the view, which leaves it 40 x 48 pels. At
    // zoom 2 firstColumn can therefore run from 0 to 20 and firstRow from 0 to 6, the limits the
    // cases below run into.
    void SetUp() override { create(2, extraWidth() + 40, extraHeight() + 48); }

    // A wheel turn over the view's middle.
    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPointF at = QPointF(20, 24)) {
        QWidget* view = fx.slot.canvasView;
        // The pixel delta is empty, so the angle alone says how far the wheel turned; 120 is one
        // notch.
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
};

TEST_F(CanvasScrollingTest, TheViewOpensOnThePicturesTopLeftCorner) {
    fx.At(0, 0, 29) = 7; // the picture's top-left pixel: the last row of the buffer
    fx.At(0, 0, 0) = 8;  // its bottom-left one
    create(2, extraWidth() + 40, extraHeight() + 48);
    tick();
    const DocumentSlot& slot = fx.slot;
    EXPECT_EQ(slot.firstColumn, 0);
    EXPECT_EQ(slot.endRow, 30);
    EXPECT_EQ(slot.vertScroll->value(), 0);
    EXPECT_EQ(slot.horzScroll->value(), 0);
    const QImage image = shot();
    // QImage counts rows from the top, so (0, 0) is the top-left pel here, unlike in pel(). The
    // mask drops the alpha byte, which paletteColour() does not carry.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, paletteColour(7));
}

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
    // Going up raises firstRow. A thumb position counts from the top: 4 gives endRow 30 - 4 = 26
    // and so firstRow 2. Columns run the same way as their bar, so position 13 is column 13, and
    // 31 is cut to 20.
    const Case cases[] = {
        {"line up", true, 0, kLineUp, 0, 2},
        {"line up at the top", true, 6, kLineUp, 0, 6},
        {"line down", true, 6, kLineDown, 0, 4},
        {"line down at the bottom", true, 0, kLineDown, 0, 0},
        {"page up up to the top", true, 0, kPageUp, 0, 6},
        {"page down", true, 6, kPageDown, 0, 0},
        {"thumb at the top shows the top rows", true, 0, kSliderPosition, 0, 6},
        {"thumb at the bottom shows the bottom rows", true, 6, kSliderPosition, 6, 0},
        {"thumb dragged shows its rows at once", true, 6, kSliderTrack, 4, 2},
        {"line right", false, 0, kLineDown, 0, 2},
        {"line left at the edge", false, 0, kLineUp, 0, 0},
        {"line left", false, 7, kLineUp, 0, 5},
        {"page right", false, 0, kPageDown, 0, 20},
        {"page right up to the edge", false, 15, kPageDown, 0, 20},
        {"page left", false, 20, kPageUp, 0, 0},
        {"thumb", false, 0, kSliderPosition, 13, 13},
        {"thumb beyond the range", false, 0, kSliderPosition, 31, 20},
        {"thumb dragged", false, 0, kSliderTrack, 9, 9},
        {"end of scroll does nothing", false, 4, kEndScroll, 0, 4},
    };
    DocumentSlot& slot = fx.slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the check at the end sees the effect of this call alone.
        slot.flags &= ~kRepaintPending;
        if (c.vertical) {
            // The range is set behind the scroll bar's back. Both ends must be set, 24 rows apart,
            // to stand for a valid view.
            slot.firstRow = c.first;
            slot.endRow = c.first + 24;
            ScrollCanvasVertically(slot, c.command, c.position);
            EXPECT_EQ(slot.firstRow, c.expectedFirst);
            EXPECT_EQ(slot.endRow, c.expectedFirst + 24);
            if (c.command != kSliderTrack && c.command != kEndScroll) {
                EXPECT_EQ(slot.vertScroll->value(), 30 - slot.endRow);
            }
        } else {
            slot.firstColumn = c.first;
            slot.endColumn = c.first + 20;
            ScrollCanvasHorizontally(slot, c.command, c.position);
            EXPECT_EQ(slot.firstColumn, c.expectedFirst);
            EXPECT_EQ(slot.endColumn, c.expectedFirst + 20);
            if (c.command != kSliderTrack && c.command != kEndScroll) {
                EXPECT_EQ(slot.horzScroll->value(), slot.firstColumn);
            }
        }
        // A command that cannot move the view, such as a line down at the bottom, still asks for a
        // repaint; only the end of a scroll does not.
        EXPECT_EQ((slot.flags & kRepaintPending) != 0, c.command != kEndScroll);
    }
}

// Dragging the thumb down, as a user does, shows lower rows all the way.
TEST_F(CanvasScrollingTest, DraggingTheThumbDownShowsLowerRows) {
    DocumentSlot& slot = fx.slot;
    ScrollBar* bar = slot.vertScroll;
    // QAbstractSlider reports a new position as a drag only while the slider is down, so this has
    // to come before the positions are set.
    bar->setSliderDown(true);
    bar->setSliderPosition(2);
    // The view opens with endRow 30, and thumb position 2 lies two rows below the top: 30 - 2 =
    // 28.
    EXPECT_EQ(slot.endRow, 28);
    bar->setSliderPosition(bar->maximum());
    EXPECT_EQ(slot.firstRow, 0);
    bar->setSliderDown(false);
    EXPECT_EQ(slot.firstRow, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(CanvasScrollingTest, TheWheelScrollsUpAndDownAndWithShiftSideways) {
    struct Case {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        int32_t columns; // change of firstColumn
        int32_t rows;    // change of firstRow
    };
    // A notch is one line step of 2 pixels, so an angle of -240 sideways gives 4 columns. Three
    // notches down ask for 6 rows, but only 3 are left below row 3.
    const Case cases[] = {
        {"one notch down", {0, -120}, Qt::NoModifier, 0, -2},
        {"three notches down, stopped at the bottom", {0, -360}, Qt::NoModifier, 0, -3},
        {"one notch up", {0, 120}, Qt::NoModifier, 0, 2},
        {"shift, one notch down: right", {0, -120}, Qt::ShiftModifier, 2, 0},
        {"shift, one notch up: left", {0, 120}, Qt::ShiftModifier, -2, 0},
        {"shift, three notches down", {0, -360}, Qt::ShiftModifier, 6, 0},
        {"a sideways wheel", {-240, 0}, Qt::NoModifier, 4, 0},
    };
    DocumentSlot& slot = fx.slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the middle of both ranges, so that it can move either way and
        // does not depend on the case before it.
        slot.firstColumn = 10;
        slot.endColumn = 30;
        slot.firstRow = 3;
        slot.endRow = 27;
        wheel(c.angle, c.modifiers);
        EXPECT_EQ(slot.firstColumn, 10 + c.columns);
        EXPECT_EQ(slot.firstRow, 3 + c.rows);
        EXPECT_EQ(slot.endColumn - slot.firstColumn, 20);
        EXPECT_EQ(slot.endRow - slot.firstRow, 24);
        EXPECT_EQ(slot.vertScroll->value(), 30 - slot.endRow);
        EXPECT_EQ(slot.horzScroll->value(), slot.firstColumn);
    }
    // The wheel stops at the image's edges.
    wheel({0, 1200});
    // Ten notches ask for 20 rows, far more than the 6 the view can move at all.
    EXPECT_EQ(slot.endRow, 30);
}

TEST_F(CanvasScrollingTest, ScrollBarsAndKeysReachTheViewOnlyInEditMode) {
    DocumentSlot& slot = fx.slot;
    CanvasView* view = static_cast<CanvasView*>(slot.canvasView);
    // The steps from here on build on each other. The view opens at firstRow 6, and one step down
    // the bar lowers it by 2.
    slot.vertScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(slot.firstRow, 4);
    slot.horzScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slot.firstColumn, 20);

    test::PressKey(view, Qt::Key_Left);
    EXPECT_EQ(slot.firstColumn, 18);
    // With Shift the arrow moves by a page: 18 - 20 is stopped at column 0.
    test::PressKey(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(slot.firstColumn, 0);
    test::PressKey(view, Qt::Key_Up);
    EXPECT_EQ(slot.firstRow, 6);
    test::PressKey(view, Qt::Key_PageDown);
    EXPECT_EQ(slot.firstRow, 0);

    // Busy: no input reaches the canvas.
    slot.flags |= kBusy;
    // At firstRow 0 a key or notch that got through would show as row 2.
    test::PressKey(view, Qt::Key_Up);
    wheel({0, 120});
    EXPECT_EQ(slot.firstRow, 0);
    slot.flags &= ~kBusy;

    // An axis the image fits on does not scroll.
    slot.vertScrollMax = 0;
    view->scroll(0x8007, true, scroll::kLineUp, 0);
    EXPECT_EQ(slot.firstRow, 0);
}

// A 400 x 300 image in a view of at most 100 x 80 pels that does not change
// size with the zoom, as in a window the user sized.
class CanvasZoomTest : public test::CanvasFixture {
  protected:
    // At zoom 2 the view shows 50 x 40 pixels of this image, which leaves plenty of room for
    // shifting the view as the zoom changes.
    CanvasZoomTest() : CanvasFixture(400, 300, {10}) {}
    void SetUp() override { create(2, extraWidth() + 100, extraHeight() + 80); }

    // The pixel under a view point given from the top-left corner, as the
    // pointer gives it.
    CanvasPoint pixelAt(QPoint at) const {
        // PixelFromWindow() counts y from the bottom of the view, so the row is flipped: in a view
        // 80 pels high, y = 0 becomes 79.
        return PixelFromWindow(fx.slot, at.x(), fx.slot.canvasView->height() - 1 - at.y());
    }
};

TEST_F(CanvasZoomTest, ZoomingAboutThePointerKeepsItsPixelUnderIt) {
    struct Case {
        ZoomLevel from;
        ZoomLevel to;
        QPoint at;
    };
    const Case cases[] = {
        {{2, 1}, {3, 1}, {37, 21}}, {{3, 1}, {4, 1}, {0, 0}},     {{4, 1}, {6, 1}, {95, 63}},
        {{6, 1}, {8, 1}, {50, 40}}, {{8, 1}, {12, 1}, {13, 60}},  {{12, 1}, {16, 1}, {64, 3}},
        {{16, 1}, {24, 1}, {5, 9}}, {{24, 1}, {32, 1}, {77, 33}}, {{32, 1}, {8, 1}, {31, 62}},
        {{8, 1}, {1, 1}, {40, 20}}, {{2, 1}, {1, 2}, {30, 30}},   {{1, 1}, {4, 1}, {61, 17}},
    };
    DocumentSlot& slot = fx.slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.zoom << "/" << c.from.zoomOut << " to "
                                        << c.to.zoom << "/" << c.to.zoomOut);
        SetZoomLevel(slot, c.from);
        // Somewhere in the middle, away from the edges the view stops at.
        ScrollCanvasBy(slot, 120 - slot.firstColumn, 100 - slot.firstRow);
        const CanvasPoint before = pixelAt(c.at);
        // In the first case pel 37 shows column 120 + 37 / 2 = 138. At 3x that pel lies 12 columns
        // into the view, so firstColumn has to become 126.
        ZoomCanvasAround(slot, c.to, c.at.x(), c.at.y());
        EXPECT_EQ(ZoomOf(slot), c.to);
        EXPECT_EQ(pixelAt(c.at), before);
        EXPECT_TRUE(fx.host.checked.at(ZoomCommand(c.to)));
        EXPECT_FALSE(fx.host.checked.at(ZoomCommand(c.from)));
    }
}

TEST_F(CanvasZoomTest, CtrlWheelZoomsInAndOutAboutThePointer) {
    DocumentSlot& slot = fx.slot;
    // Moves away from the corner. There pel 33 would show column 16, and keeping it at 1x would
    // need firstColumn -17; after this step it is column 76, which needs 43.
    ScrollCanvasBy(slot, 60, -40);
    QWidget* view = slot.canvasView;
    const QPoint at(33, 44);
    const CanvasPoint under = pixelAt(at);
    const auto turn = [&](int angle) {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    turn(120);
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{3, 1}));
    EXPECT_EQ(pixelAt(at), under);
    turn(240);
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{6, 1}));
    EXPECT_EQ(pixelAt(at), under);
    turn(60); // half a notch waits for the other half
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{6, 1}));
    turn(60);
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{8, 1}));
    // Five notches pass 6, 4, 3 and 2 and end at 1.
    turn(-120 * 5);
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{1, 1}));
    EXPECT_EQ(pixelAt(at), under);
    turn(-120 * 9); // no further than the smallest step
    // The pixel is not compared here: at 1/4 the view's 100 pels span all 400 columns, so it
    // cannot be shifted to keep the pixel.
    EXPECT_EQ(ZoomOf(slot), (ZoomLevel{1, 4}));
}

TEST_F(CanvasZoomTest, TheFittingZoomShowsTheWholeImage) {
    struct Case {
        int width; // pels the view may take
        int height;
        ZoomLevel expected;
    };
    // The tighter side decides: 4800 x 2400 has the width for 12x but the height only for 8x. One
    // pel short of 1600 drops 4x to 3x, and 10 x 10 gets the smallest step although even that does
    // not fit.
    const Case cases[] = {
        {1600, 1200, {4, 1}},   {1599, 1200, {3, 1}}, {800, 600, {2, 1}}, {400, 300, {1, 1}},
        {399, 300, {1, 2}},     {200, 150, {1, 2}},   {199, 150, {1, 4}}, {10, 10, {1, 4}},
        {12800, 9600, {32, 1}}, {4800, 2400, {8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(ZoomFittingRoom(fx.slot, c.width + extraWidth(), c.height + extraHeight()),
                  c.expected);
    }
}

} // namespace
} // namespace kv
