/*
 * Checks the text the status line puts in the label of the canvas fixture. After create(1), a
 * table of flags, frame range and track state goes through UpdateStatusLine, one exact string per
 * row. After create(0), a direct call leaves the label alone and the text arrives with painting,
 * through shot().
 */
#include "canvas_fixture.h"
#include "status_line.h"
#include "tivala_messages.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

class StatusLineTest : public test::CanvasFixture {};

TEST_F(StatusLineTest, EditModeTextsShowTheMaskTheRangeAndTheShape) {
    struct Case {
        uint32_t flags;
        uint8_t frameRange;
        uint32_t trackState;
        std::string expected;
    };
    const std::string current = " message " + std::to_string(MSG_STATUS_RANGE_CURRENT);
    const Case cases[] = {
        {0, 0, 0, current + "  12/5"},
        {0, 1, 0, " message 118  12/5"},
        {0, 2, 0, " message 114  12/5"},
        {kMaskActive, 3, 0, "message 112 message 113  12/5"},
        {kMaskActive | kMaskEditing, 3, 0, "message 110   12/5"},
        {kEraseMask, 0, 0, "message 111   12/5"},
        {0, 0, kTrackPencil, current + "  12/5"},
        {kSelectionActive, 0, 0, current + "  12:  5 (  3:  4,  9:  2) [  6* -2]"},
        {0, 0, uint32_t{kToolLine} | kTrackCorner,
         current + "  12:  5 (  3:  4,  9:  2) [  6* -2]"},
        {0, 0, uint32_t{kToolPaste} | kTrackMove, current + "  12:  5 (  3:  4,  9:  2) [  6* -2]"},
    };
    create(1);
    DocumentSlot& slot = fx.slot;
    slot.cursorX = 12;
    slot.cursorY = 5;
    slot.anchorX = 3;
    slot.anchorY = 4;
    // The far corner is anchor plus extent, here (3 + 6, 4 - 2), so the box reads "(  3:  4,  9:
    // 2)" while the brackets keep the signed size "[  6* -2]".
    slot.extentX = 6;
    slot.extentY = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The slot is shared by all rows, so the mask and selection bits of the previous row are
        // cleared first. kStatusPending is set again each time; otherwise the check that the
        // update clears it would prove nothing after the first row.
        slot.flags = (slot.flags & ~(kMaskActive | kMaskEditing | kEraseMask | kSelectionActive)) |
                     c.flags | kStatusPending;
        slot.frameRange = c.frameRange;
        slot.trackState = c.trackState;
        UpdateStatusLine(slot);
        EXPECT_EQ(fx.statusText->text().toStdString(), c.expected);
        EXPECT_FALSE(slot.flags & kStatusPending);
    }
}

TEST_F(StatusLineTest, PreviewShowsTheFrameAndThePreviewSizeWhenPainted) {
    create(0);
    fx.statusText->setText("before");
    UpdateStatusLine(fx.slot);
    EXPECT_EQ(fx.statusText->text(), "before");
    fx.slot.currentFrame = 1;
    fx.slot.previewWidth = 33;
    fx.slot.previewHeight = 21;
    shot();
    // Frames are shown counted from one: currentFrame 1 reads as 2 of 3.
    EXPECT_EQ(fx.statusText->text(), "2/3 33:21");
}

} // namespace
} // namespace kv
