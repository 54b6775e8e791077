/*
 * Tests the canvas timer's tick, which carries out work that other code only marks as pending in
 * the slot's flags. The tests set flags and fields, call the tick directly instead of waiting for
 * the timer, then check the display, the menu items, the status text and the period the tick left
 * behind. The same tick also polls the clipboard, advances the animation while playing, and stops
 * the timer when the document is busy or closing.
 */
#include "canvas_fixture.h"
#include "canvas_timer.h"
#include "tivala_messages.h"
#include "window.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

class CanvasTimerTest : public test::CanvasFixture {
  protected:
    // The period shows what the last tick chose to wait for: the usual tick, or the shown frame's
    // delay while playing.
    int period() const { return fx.slot.canvasView->timerPeriod(kCanvasTimer); }
    // One tick, leaving the timer as the tick left it.
    void tickOnce() { CanvasTick(fx.slot); }
};

TEST_F(CanvasTimerTest, PendingWorkIsDoneOnceAtTheNextTick) {
    create(1);
    DocumentSlot& slot = fx.slot;
    slot.currentFrame = 2; // as the last-frame command leaves it
    slot.flags |= kRebuildPending | kRepaintPending | kStatusPending;
    slot.cursorX = 4;
    slot.cursorY = 7;
    tickOnce();
    // Setting currentFrame alone does not change the image; the rebuild in the tick makes
    // currentImage follow it.
    EXPECT_EQ(slot.currentImage, fx.Frame(2));
    EXPECT_EQ(slot.displayBitmap->pixelIndex(0, 0), 3);
    EXPECT_FALSE(slot.flags &
                 (kRebuildPending | kRefreshPending | kRepaintPending | kStatusPending));
    EXPECT_EQ(fx.statusText->text().toStdString(),
              " message " + std::to_string(MSG_STATUS_RANGE_CURRENT) + "   4/7");
    EXPECT_EQ(period(), kCanvasTickPeriod);

    // Changed pixels reach the display through a refresh.
    fx.At(2, 0, 29) = 8;
    // The display's top row is row 29 of the frame, so the pixel just changed appears at (0, 0).
    slot.flags |= kRefreshPending;
    tickOnce();
    EXPECT_EQ(slot.displayBitmap->pixelIndex(0, 0), 8);
}

TEST_F(CanvasTimerTest, SelectionCommandsFollowTheSelection) {
    create(1);
    DocumentSlot& slot = fx.slot;
    slot.flags |= kSelectionActive | kMenuUpdatePending;
    tickOnce();
    for (int id : {116, 117, 118, 119, 120, 121, 122, 123, 124}) {
        EXPECT_TRUE(fx.host.enabled.at(id)) << id;
    }
    EXPECT_FALSE(slot.flags & kMenuUpdatePending);
    slot.flags &= ~kSelectionActive;
    // The tick cleared this flag, so it has to be raised again for the items to be brought up to
    // date.
    slot.flags |= kMenuUpdatePending;
    tickOnce();
    EXPECT_FALSE(fx.host.enabled.at(116));
    EXPECT_FALSE(fx.host.enabled.at(124));
}

TEST_F(CanvasTimerTest, TheClipboardIsLookedAtEveryThirtyFirstTick) {
    create(1);
    DocumentSlot& slot = fx.slot;
    scripted.services.clipboard = QImage(3, 3, QImage::Format_RGB32);
    int ticks = 0;
    // The loop ends right after a look at the clipboard, so the next one is exactly
    // kClipboardPollTicks ticks away. The bound keeps a look that never comes from hanging the
    // test.
    while (!(slot.flags & kClipboardHasBitmap) && ticks <= kClipboardPollTicks) {
        tickOnce();
        ++ticks;
    }
    EXPECT_TRUE(slot.flags & kClipboardHasBitmap);
    EXPECT_TRUE(fx.host.enabled.at(41));
    scripted.services.clipboard.reset();
    for (int i = 0; i < kClipboardPollTicks - 1; ++i) {
        tickOnce();
    }
    EXPECT_TRUE(slot.flags & kClipboardHasBitmap); // not looked at yet
    tickOnce();
    EXPECT_FALSE(slot.flags & kClipboardHasBitmap);
    EXPECT_FALSE(fx.host.enabled.at(41));
}

// Playing shows every frame in turn, each for its own delay, and starts over
// after the last.
TEST_F(CanvasTimerTest, PlayingShowsTheFramesWithTheirDelays) {
    create(0);
    DocumentSlot& slot = fx.slot;
    slot.flags |= kPlaying;
    // The first tick already moves on from frame 0, so the list starts with frame 1. Each period
    // belongs to the frame just shown, not to the one before it.
    const struct {
        int32_t frame;
        int period;
    } expected[] = {{1, 200}, {2, 300}, {0, 100}, {1, 200}};
    for (const auto& step : expected) {
        tickOnce();
        EXPECT_EQ(slot.currentFrame, step.frame);
        EXPECT_EQ(slot.currentImage, fx.Frame(step.frame));
        EXPECT_EQ(slot.displayBitmap->pixelIndex(0, 0), step.frame + 1);
        EXPECT_EQ(period(), step.period);
    }
    // A delay of 0 still leaves the window time for everything else.
    fx.Frame(2)->delay = 0;
    tickOnce();
    EXPECT_EQ(slot.currentFrame, 2);
    EXPECT_EQ(period(), kShortestFramePeriod);
}

TEST_F(CanvasTimerTest, ABusyOrClosingDocumentStopsTheTimer) {
    create(1);
    DocumentSlot& slot = fx.slot;
    // The first pass tests a busy document, the second a closing one; kBusy is cleared in between
    // so that free alone has to stop the timer.
    for (int closing = 0; closing < 2; ++closing) {
        slot.flags |= kRebuildPending;
        if (closing) {
            slot.free = 1;
        } else {
            slot.flags |= kBusy;
        }
        // Started again in each pass, since the tick before stopped it; otherwise the check below
        // would hold without the tick doing anything.
        StartCanvasTimer(slot, kCanvasActivationTick);
        tickOnce();
        EXPECT_FALSE(CanvasTimerRunning(slot));
        EXPECT_TRUE(slot.flags & kRebuildPending); // left for later
        slot.flags &= ~kBusy;
    }
}

} // namespace
} // namespace kv
