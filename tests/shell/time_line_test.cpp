#include "control_ids.h"
#include "controls.h"
#include "document_slot_fixture.h"
#include "fake_catalogue.h"
#include "frame_window.h"
#include "gif_reader.h"
#include "notifications.h"
#include "qt_input.h"
#include "recorded_save.h"
#include "scripted_system_services.h"
#include "spin_button.h"
#include "temp_folder.h"
#include "time_line.h"
#include "time_line_strip.h"

#include <QMouseEvent>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// A time line 600 wide (a strip of 480 pels) over a document of three images
// (a comment after the first), the document window's frame selection done
// by the time line itself, as the document window does it.
class TimeLineTest : public ::testing::Test {
  protected:
    explicit TimeLineTest(std::vector<uint16_t> delays = {10, 20, 30}) : fx(8, 6, delays) {
        fx.host.selectFrame = [this](int32_t n) { return SelectFrameByIndex(fx.slot, n); };
        fx.parent.show();
        CreateTimeLine(fx.slot, &fx.parent);
        fx.slot.timeLineFrame->setPmGeometry({0, 0, 600, time_line::kHeight});
        fx.slot.timeLineFrame->show();
        paint();
    }

    DocumentSlot& slot() { return fx.slot; }
    Window* view() { return fx.slot.timeLineView; }
    QWidget* strip() { return fx.slot.timeLineStrip; }
    // Paints the strip, which places the markers.
    void paint() { strip()->grab(); }
    std::vector<int32_t> delays() const {
        std::vector<int32_t> all;
        for (int f = 0; f < 3; ++f) {
            all.push_back(fx.Frame(f)->delay);
        }
        return all;
    }
    void setSpin(int id, int value) {
        // As the user would: the spin button tells the view.
        static_cast<SpinButton*>(ControlFromId(view(), id))->setValue(value);
    }
    // Drags with button 1 from strip point (x, y) by dx pels (y from the bottom).
    void drag(int x, int y, int dx) {
        QWidget* w = strip();
        const QPointF from(x, w->height() - 1 - y);
        const QPointF to(x + dx, w->height() - 1 - y);
        QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
        paint();
    }

    ScopedScriptedServices scripted;
    test::FakeCatalogue catalogue;
    test::DocumentSlotFixture fx;
};

TEST_F(TimeLineTest, MarkersStandWhereTheirImagesStart) {
    EXPECT_EQ(slot().totalDelay, 60);
    EXPECT_EQ(slot().timeLineFrames, 3);
    EXPECT_EQ(slot().stripWidth, 480);
    EXPECT_EQ(slot().visibleSpan, 240);
    ASSERT_EQ(slot().markerCount, 3);
    EXPECT_EQ(slot().firstMarker, 0);
    EXPECT_EQ(slot().markerRects[0].left, 0);
    EXPECT_EQ(slot().markerRects[1].left, 20);
    EXPECT_EQ(slot().markerRects[2].left, 60);
    EXPECT_EQ(slot().markerRects[3].left, 120); // the end marker
    EXPECT_EQ(slot().markerRects[1].bottom, 42 + 16 - 4);
    EXPECT_EQ(MarkerAt(slot(), 23, 60), 1);
    EXPECT_EQ(MarkerAt(slot(), 23, 30), -1);
    EXPECT_EQ(StartLineAt(slot(), 61, 30), 2);
    EXPECT_EQ(StartLineAt(slot(), 121, 30), 3);
    EXPECT_EQ(StartLineAt(slot(), 1, 30), -1); // the first image's line cannot move
}

TEST_F(TimeLineTest, DraggingAStartLineChangesTheDelayBefore) {
    struct Case {
        int16_t scaleIndex;
        int dx;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {3, 10, {10, 25, 30}},  // scale 1: 2 pels a hundredth
        {0, 10, {10, 70, 30}},  // scale 0.1: 0.2 pels a hundredth
        {3, -12, {10, 14, 30}}, // shorter
        {3, -500, {10, 0, 30}}, // not before the previous line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        SetSpinValue(view(), time_line::kScaleSpin, c.scaleIndex);
        view()->control(time_line::kScaleSpin, notify::kSpinEndSpin);
        paint();
        const int changesBefore = fx.host.changes;
        drag(slot().markerRects[2].left, 30, c.dx);
        EXPECT_EQ(delays(), c.expected);
        EXPECT_EQ(slot().totalDelay, c.expected[0] + c.expected[1] + c.expected[2]);
        EXPECT_FALSE(slot().flags & kTimeLineDragging);
        EXPECT_EQ(fx.host.changes, changesBefore + 1);
        // Each drag is one step of the history.
        slot().history.Undo(*fx.Document());
        EXPECT_EQ(delays(), (std::vector<int32_t>{10, 20, 30}));
        view()->command(time_line::kRecountCommand);
    }
    drag(1, 30, 40); // the first image's line
    EXPECT_EQ(delays(), (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(TimeLineTest, CommandsChangeEveryDelayAsOneStep) {
    struct Case {
        int command;
        int32_t marked;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {time_line::kEqualiseCommand, 1, {20, 20, 20}},
        {time_line::kLengthenCommand, 0, {11, 21, 31}},
        {time_line::kShortenCommand, 0, {9, 19, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        slot().timeLineSelection = c.marked;
        view()->command(c.command);
        EXPECT_EQ(delays(), c.expected);
        EXPECT_EQ(slot().totalDelay, c.expected[0] + c.expected[1] + c.expected[2]);
        EXPECT_EQ(SpinValue(view(), time_line::kDelaySpin), c.expected[size_t(c.marked)]);
        slot().history.Undo(*fx.Document());
        EXPECT_EQ(delays(), (std::vector<int32_t>{10, 20, 30}));
        view()->command(time_line::kRecountCommand);
    }
    // Zero delays stay zero, and the history's modified mark follows.
    fx.Frame(0)->delay = 0;
    view()->command(time_line::kShortenCommand);
    EXPECT_EQ(delays(), (std::vector<int32_t>{0, 19, 29}));
    EXPECT_TRUE(slot().history.IsModified());
    // Keys of the time line's accelerator table.
    test::PressKey(view(), Qt::Key_Plus, Qt::NoModifier, "+");
    EXPECT_EQ(delays(), (std::vector<int32_t>{1, 20, 30}));
    test::PressKey(view(), Qt::Key_X, Qt::AltModifier, "x");
    EXPECT_EQ(fx.host.commands, std::vector<int>{time_line::kCloseCommand});
}

TEST_F(TimeLineTest, ChoosingAnImageNumberMarksItAndMakesItTheCanvasFrame) {
    slot().flags &= ~kRebuildPending;
    setSpin(time_line::kImageSpin, 2);
    EXPECT_EQ(slot().timeLineSelection, 1);
    EXPECT_EQ(slot().currentFrame, 1);
    EXPECT_TRUE(slot().flags & kRebuildPending);
    EXPECT_EQ(slot().frameDelay, 20);
    EXPECT_EQ(SpinValue(view(), time_line::kDelaySpin), 20);
    EXPECT_EQ(fx.host.listLines, std::vector<int32_t>{3}); // after the comment
    // The same number again: nothing.
    view()->control(time_line::kImageSpin, notify::kSpinEndSpin);
    EXPECT_EQ(fx.host.listLines.size(), 1u);

    // A click on a marker does the same.
    paint();
    const MarkerRect third = slot().markerRects[2];
    test::Click(strip(), QPoint(third.left + 3, strip()->height() - 1 - (third.bottom + 5)));
    EXPECT_EQ(slot().timeLineSelection, 2);
    EXPECT_EQ(slot().currentFrame, 2);
    EXPECT_EQ(SpinValue(view(), time_line::kImageSpin), 3);

    // The canvas asks for a frame by number.
    EXPECT_EQ(SelectFrameByIndex(slot(), 0), fx.Frame(0));
    EXPECT_EQ(slot().currentImage, fx.Frame(0));
    EXPECT_EQ(slot().timeLineSelection, 0);
    EXPECT_EQ(SelectFrameByIndex(slot(), 3), nullptr);
}

// A delay typed into the spin button is recorded: undo gives the document
// back exactly, and Save as keeps it.
TEST_F(TimeLineTest, ATypedDelayIsUndoneExactlyAndSurvivesSaveAs) {
    ImageBlock* second = fx.Frame(1);
    second->hasControl = 0; // an image without a control extension yet
    const ImageBlock before = *second;
    slot().timeLineSelection = 1;
    setSpin(time_line::kDelaySpin, 77);
    EXPECT_EQ(second->delay, 77);
    EXPECT_EQ(second->hasControl, 1);
    EXPECT_EQ(GetU16(second->control + 4), 77);
    EXPECT_EQ(slot().totalDelay, 117);
    EXPECT_EQ(fx.host.changes, 1);

    slot().history.Undo(*fx.Document());
    EXPECT_EQ(second->delay, before.delay);
    EXPECT_EQ(second->hasControl, 0);
    EXPECT_EQ(0, std::memcmp(second->control, before.control, sizeof before.control));
    slot().history.Redo(*fx.Document());

    test::TempFolder folder;
    const std::string path = folder.File("saved.gif");
    ASSERT_EQ(WriteGifRecorded(slot().history, path.c_str(), fx.Document()).code, kErrNone);
    GifDocument* read = nullptr;
    const FileResult result = ReadGif(path.c_str(), &read);
    const DocumentPtr reopened(read);
    ASSERT_EQ(result.code, kErrNone);
    int32_t delays[3] = {};
    int i = 0;
    for (const ImageBlock* image : Images(*reopened)) {
        if (i < 3) {
            delays[i++] = image->delay;
        }
    }
    EXPECT_EQ(delays[1], 77);
    EXPECT_EQ(delays[2], 30);
}

class LongTimeLineTest : public TimeLineTest {
  protected:
    LongTimeLineTest() : TimeLineTest({300, 300, 300}) {}
};

TEST_F(LongTimeLineTest, ScrollingMovesAlongTheAnimationAndStartsOverWhenItFits) {
    using namespace scroll;
    ScrollTimeLine(slot(), kLineDown, 0);
    EXPECT_EQ(slot().timeScroll, 10);
    ScrollTimeLine(slot(), kPageDown, 0);
    EXPECT_EQ(slot().timeScroll, 110);
    ScrollTimeLine(slot(), kPageUp, 0);
    EXPECT_EQ(slot().timeScroll, 10);
    ScrollTimeLine(slot(), kPageUp, 0);
    EXPECT_EQ(slot().timeScroll, 0);
    ScrollTimeLine(slot(), kSliderPosition, 40);
    EXPECT_EQ(slot().timeScroll, 400);
    EXPECT_EQ(slot().timeLineScroll->value(), 40);
    paint();
    // Image 2 starts at 300, before the strip's left edge: image 3 comes first.
    EXPECT_EQ(slot().firstMarker, 2);
    EXPECT_EQ(slot().markerCount, 1);
    EXPECT_EQ(slot().markerRects[0].left, 2 * (600 - 400));
    EXPECT_EQ(slot().markerRects[1].bottom, -1); // the end is out of sight

    // Shorter delays: everything fits, scrolling goes back to the start.
    for (int f = 0; f < 3; ++f) {
        fx.Frame(f)->delay = 10;
    }
    view()->command(time_line::kRecountCommand);
    EXPECT_EQ(slot().totalDelay, 30);
    EXPECT_EQ(slot().timeScroll, 0);
}

// Playback (the canvas asking for each frame in turn) and the other windows
// move the mark past the strip's edge: the strip scrolls to keep it in view.
TEST_F(LongTimeLineTest, TheStripScrollsToTheMarkedImage) {
    const struct {
        int32_t image;
        int32_t scroll; // where the strip starts then
    } steps[] = {{1, 300}, {2, 600}, {0, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.image);
        SelectFrameByIndex(slot(), step.image);
        EXPECT_EQ(SpinValue(view(), time_line::kImageSpin), step.image + 1);
        EXPECT_EQ(slot().timeScroll, step.scroll);
        EXPECT_EQ(slot().timeLineScroll->value(), step.scroll / 10);
        paint();
        EXPECT_EQ(slot().firstMarker, step.image);
    }
}

} // namespace
} // namespace kv
