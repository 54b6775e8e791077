/*
 * Drives the canvas key handling and checks its effects on the document slot and on the commands
 * and resizes recorded by the fake host. Keys arrive either as events sent to the view or by
 * calling CanvasKeyPressed directly. Depending on the slot's state they size the preview, cancel a
 * drawing action or turn into document commands.
 */
#include "canvas_fixture.h"
#include "canvas_keys.h"
#include "qt_input.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class CanvasKeysTest : public test::CanvasFixture {};

TEST_F(CanvasKeysTest, PreviewKeysChangeThePreviewSize) {
    struct Case {
        int key;
        bool shift;
        int32_t width;
        int32_t height;
    };
    // A plain key changes the size by 1 and Shift makes it 8: from 20, Shift+Left gives a width of
    // 12 and Shift+Up a height of 28. The page keys change both sides together.
    const Case cases[] = {
        {Qt::Key_Left, false, 19, 20},     {Qt::Key_Right, false, 21, 20},
        {Qt::Key_Down, false, 20, 19},     {Qt::Key_Up, false, 20, 21},
        {Qt::Key_PageDown, false, 19, 19}, {Qt::Key_PageUp, false, 21, 21},
        {Qt::Key_Left, true, 12, 20},      {Qt::Key_Up, true, 20, 28},
        {Qt::Key_PageDown, true, 12, 12},
    };
    create(0);
    DocumentSlot& slot = fx.slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Reset in each round, because the changes would otherwise add up from key to key.
        slot.previewWidth = 20;
        slot.previewHeight = 20;
        test::PressKey(slot.canvasView, c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(slot.previewWidth, c.width);
        EXPECT_EQ(slot.previewHeight, c.height);
    }
    EXPECT_TRUE(fx.host.resizes.empty());
}

TEST_F(CanvasKeysTest, ThePreviewStaysBetweenFourAndTheScreenAndTheWindowGrowsForIt) {
    create(0);
    DocumentSlot& slot = fx.slot;
    slot.previewWidth = 6;
    slot.previewHeight = 4;
    // A step of 8 would take the width from 6 to -2; it stops at 4, and the height, already 4,
    // stays.
    CanvasKeyPressed(slot, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(slot.previewWidth, 4);
    EXPECT_EQ(slot.previewHeight, 4);

    const int screenWidth = CurrentSystemMetrics().screenWidth;
    slot.previewWidth = screenWidth;
    CanvasKeyPressed(slot, Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(slot.previewWidth, screenWidth);

    // One pel wider than the view: the document window grows by 8 that way.
    fx.host.resizes.clear();
    slot.previewWidth = slot.canvasView->width();
    slot.previewHeight = 10;
    CanvasKeyPressed(slot, Qt::Key_Right, Qt::NoModifier);
    ASSERT_EQ(fx.host.resizes.size(), 1u);
    EXPECT_EQ(fx.host.resizes[0], std::make_pair(8, 0));
}

TEST_F(CanvasKeysTest, EscapeCancelsWhateverIsBeingDrawn) {
    create(2);
    DocumentSlot& slot = fx.slot;
    // Sets up a selection in mid-drag, with a tool, a tracking state and an extent for Escape to
    // undo.
    slot.trackState = uint32_t{kToolSelecting} | kTrackCorner;
    slot.tool = kToolSelecting;
    slot.chosenTool = kToolSelection;
    slot.flags |= kSelectionActive;
    slot.extentX = 4;
    slot.extentY = 2;
    test::PressKey(slot.canvasView, Qt::Key_Escape);
    EXPECT_EQ(slot.trackState, 0u);
    // The tool goes back to chosenTool, the one picked before the drag began.
    EXPECT_EQ(slot.tool, kToolSelection);
    EXPECT_EQ(slot.extentX, 0);
    EXPECT_EQ(slot.extentY, 0);
    EXPECT_FALSE(slot.flags & kSelectionActive);
    EXPECT_TRUE(slot.flags & kRefreshPending);
    EXPECT_TRUE(slot.flags & kMenuUpdatePending);
}

TEST_F(CanvasKeysTest, ClipboardKeysAndDigitsBecomeDocumentCommands) {
    create(1);
    DocumentSlot& slot = fx.slot;
    QWidget* view = slot.canvasView;
    test::PressKey(view, Qt::Key_Insert, Qt::ControlModifier); // copy needs a selection
    test::PressKey(view, Qt::Key_Delete, Qt::ShiftModifier);   // so does cut
    EXPECT_TRUE(fx.host.commands.empty());
    // Needs no selection, so its command, 41, comes first in the list below.
    test::PressKey(view, Qt::Key_Insert, Qt::ShiftModifier);
    slot.flags |= kSelectionActive;
    test::PressKey(view, Qt::Key_Insert, Qt::ControlModifier);
    test::PressKey(view, Qt::Key_Delete, Qt::ShiftModifier);
    test::PressKey(view, Qt::Key_1, Qt::NoModifier, "1");
    test::PressKey(view, Qt::Key_9, Qt::NoModifier, "9");
    // Copy sends 122 and cut 123, now that a selection is active. Digits send 65 plus their value:
    // 1 gives 66 and 9 gives 74.
    EXPECT_EQ(fx.host.commands, (std::vector<int>{41, 122, 123, 66, 74}));
}

} // namespace
} // namespace kv
