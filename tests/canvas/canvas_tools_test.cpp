// The tools on the canvas driven by the mouse as a user drives them: the
// pixels each tool paints, Shift squares, the three tracking modes, grid
// snapping, frame ranges and the mask, the rotation handle, and one undo
// per stroke or shape.

#include "canvas_fixture.h"
#include "canvas_view.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "frame_access.h"
#include "main_window_state.h"
#include "qt_input.h"
#include "region_rotation.h"
#include "rotation_handle.h"
#include "shape_box.h"
#include "text_dialog.h"
#include "text_tool.h"
#include "tivala_messages.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

// Two screen pixels per image pixel, so a test can place the pointer on either half of a pixel and
// the divisions by the zoom get exercised.
constexpr int kZoom = 2;
// Both colours differ from 1, 2 and 3, the values that fill frames 0 to 2, so a painted pixel
// can't be mistaken for background. They also stay below 10, so region() can print them as one
// digit.
constexpr int32_t kColour1 = 7;
constexpr int32_t kColour2 = 9;

using Rows = std::vector<std::string>; // top row first, one digit per pixel

// One step of a user's input: pointer moves and button clicks at pixels.
struct Input {
    enum Kind { Move, Click, Press, Release } kind;
    int column;
    int row;
    // 1 is the left button and any other value the right one. A Move ignores it, since a move is
    // sent without a button.
    int button = 1;
    // Read for a Move alone; clicks, presses and releases go out without a modifier.
    bool shift = false;
};

// Gives the tests a canvas at zoom 2 with the pencil chosen, and lets them speak in image pixels,
// rows counted from the bottom. send() turns pixels into mouse events, region() and frame() read
// the result back, and pointerPixel() tells where the tools have put the pointer.
class CanvasToolsTest : public test::CanvasFixture {
  protected:
    void SetUp() override {
        create(kZoom);
        DocumentSlot& slot = fx.slot;
        slot.owner = state_.get();
        slot.flags |= kDocumentActive;
        slot.currentImage = fx.Frame(0);
        slot.colour1 = kColour1;
        slot.colour2 = kColour2;
        slot.tool = slot.chosenTool = kToolPencil;
    }
    // state_ belongs to this class and is destroyed before the members of the base class, so the
    // slot must let go of it here or it would point at freed memory while the rest is torn down.
    void TearDown() override { fx.slot.owner = nullptr; }

    Window* view() const { return fx.slot.canvasView; }

    void send(const Input& input) {
        const Qt::MouseButton button = input.button == 1 ? Qt::LeftButton : Qt::RightButton;
        // The event lands on the first screen pixel of the image pixel: column 5, row 4 becomes
        // 10, 8, with y counted upwards like the rows.
        const int x = input.column * kZoom;
        const int y = input.row * kZoom;
        switch (input.kind) {
        case Input::Move:
            test::SendMouse(view(), QEvent::MouseMove, Qt::NoButton, x, y,
                            input.shift ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case Input::Click:
            test::ClickAt(view(), x, y, button);
            break;
        case Input::Press:
            test::SendMouse(view(), QEvent::MouseButtonPress, button, x, y);
            break;
        case Input::Release:
            test::SendMouse(view(), QEvent::MouseButtonRelease, button, x, y);
            break;
        }
    }
    // Sends the inputs in the order given; a gesture may be split over several calls, because what
    // is being tracked lives in the slot and not here.
    void send(std::initializer_list<Input> inputs) {
        for (const Input& input : inputs) {
            send(input);
        }
    }

    // Pixels of frame f, columns left to left + width - 1, rows bottom to
    // bottom + height - 1, the top row first.
    Rows region(int f, int left, int bottom, int width, int height) {
        Rows rows;
        // Runs from the highest row down, so the strings read like the picture on the screen
        // although row 0 is the bottom line. With bottom 0 and height 6 the first string is row 5
        // and the last is row 0.
        for (int row = bottom + height - 1; row >= bottom; --row) {
            std::string line;
            for (int column = left; column < left + width; ++column) {
                const uint8_t value = fx.At(f, column, row);
                // Values of 10 and more share the sign #, which keeps one character per pixel;
                // such values can't be told apart in a failure message.
                line += value < 10 ? char('0' + value) : '#';
            }
            rows.push_back(line);
        }
        return rows;
    }
    // Returns a copy of the pixels, so a snapshot taken before a stroke keeps its values while the
    // frame changes.
    std::vector<uint8_t> frame(int f) const {
        const FrameReader image = ReadFrame(*fx.Frame(f));
        return {image.Pixels(), image.Pixels() + image.Size()};
    }
    // Where the pointer was put, as a pixel of the view.
    CanvasPoint pointerPixel() const {
        // The stored pointer is a global position with y running down, while image rows run up,
        // hence the flip by height - 1. In a view 60 high a local y of 35 gives (59 - 35) / 2 =
        // 12, to which the first visible row is added.
        const QPoint local = view()->mapFromGlobal(scripted.services.pointer);
        return {local.x() / kZoom + fx.slot.firstColumn,
                (view()->height() - 1 - local.y()) / kZoom + fx.slot.firstRow};
    }
    int hint() const { return state_->hintNumber; }

  private:
    std::unique_ptr<MainWindowState> state_ = std::make_unique<MainWindowState>();
};

using I = Input;

TEST_F(CanvasToolsTest, EachToolPaintsItsShapeAsOneStepOfTheHistory) {
    struct Case {
        const char* name;
        int tool;
        int penSize;
        std::vector<Input> inputs;
        int left, bottom; // the region checked, 8 × 6 pixels
        Rows after;
    };
    // For polygons and ellipses the second point lies just outside the shape: from 1, 1 to 5, 4
    // the extent is 4 by 3, which covers columns 1 to 4 and rows 1 to 3. A line includes its end,
    // so from column 1 to column 6 it paints six pixels. The button of the first click chooses
    // outline or filled.
    const Case cases[] = {
        {"pencil stroke with button 1",
         kToolPencil,
         1,
         {{I::Press, 2, 2}, {I::Move, 5, 2}, {I::Move, 5, 4}, {I::Release, 5, 4}},
         0,
         0,
         {"11111111", "11111711", "11111711", "11777711", "11111111", "11111111"}},
        {"pencil dot with button 2 and pen 3",
         kToolPencil,
         3,
         {{I::Click, 3, 3, 2}},
         0,
         0,
         {"11111111", "11999111", "11999111", "11999111", "11111111", "11111111"}},
        {"line: click, move, click",
         kToolLine,
         1,
         {{I::Click, 1, 2}, {I::Move, 6, 2}, {I::Click, 6, 2}},
         0,
         0,
         {"11111111", "11111111", "11111111", "17777771", "11111111", "11111111"}},
        {"rectangle outline: a polygon of 4 sides over columns 1 to 4, rows 1 to 3",
         kToolPolygon,
         1,
         {{I::Click, 1, 1}, {I::Move, 5, 4}, {I::Click, 5, 4}},
         0,
         0,
         {"11111111", "11111111", "17777111", "17117111", "17777111", "11111111"}},
        {"filled rectangle started with button 2",
         kToolPolygon,
         1,
         {{I::Click, 1, 1, 2}, {I::Move, 5, 4}, {I::Click, 5, 4}},
         0,
         0,
         {"11111111", "11111111", "19999111", "19999111", "19999111", "11111111"}},
        {"filled ellipse dragged left and down: extent -3 from column 10 covers 8 to 10",
         kToolEllipse,
         1,
         {{I::Click, 10, 10, 2}, {I::Move, 7, 7}, {I::Click, 7, 7}},
         6,
         6,
         {"11111111", "11191111", "11999111", "11191111", "11111111", "11111111"}},
        {"flood fill stops at another colour",
         kToolFill,
         1,
         {{I::Click, 1, 1}},
         0,
         0,
         {"77775111", "77775111", "77775111", "77775111", "77775111", "77775111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot = fx.slot;
        for (int row = 0; row < 30; ++row) {
            // For the fill, column 4 becomes a wall of colour 5 over the full height, so the fill
            // must stay in columns 0 to 3. This is written straight into the frame, outside the
            // history, and therefore has to come before the snapshot that Undo is compared with.
            fx.At(0, 4, row) = c.tool == kToolFill ? 5 : 1; // the fill's border
        }
        slot.tool = slot.chosenTool = c.tool;
        slot.penSize = c.penSize;
        const std::vector<uint8_t> before = frame(0);
        const size_t steps = slot.history.UndoCount();
        // The host's counter and the undo count carry on from case to case, so both are compared
        // with their values at the start of the case and not with fixed numbers.
        const int changes = fx.host.changes;
        for (const Input& input : c.inputs) {
            send(input);
        }
        EXPECT_EQ(region(0, c.left, c.bottom, 8, 6), c.after);
        // A trackState of 0 means the gesture has ended by itself, with no Escape needed;
        // otherwise the first click of the next case would be taken as the end of this one.
        EXPECT_EQ(slot.trackState, 0u);
        EXPECT_FALSE(slot.flags & kBusy);
        EXPECT_TRUE(slot.flags & kRefreshPending);
        EXPECT_GT(fx.host.changes, changes);
        EXPECT_EQ(frame(1), std::vector<uint8_t>(40 * 30, 2)); // the current frame only

        // Must hold before the Undo below: with no new step it would have nothing of this case to
        // take back, and with two it would take back only half of the gesture.
        ASSERT_EQ(slot.history.UndoCount(), steps + 1);
        const std::vector<uint8_t> after = frame(0);
        slot.history.Undo(*fx.Document());
        EXPECT_EQ(frame(0), before);
        slot.history.Redo(*fx.Document());
        EXPECT_EQ(frame(0), after);
        // Takes the shape back a second time, after the Redo, so that the next case starts on an
        // unpainted frame.
        slot.history.Undo(*fx.Document());
    }
}

// Draws the same shape twice, by click, move, click and by press, move, release, and compares the
// two frames. No picture is spelt out, so this proves that the gestures agree, not what the shape
// looks like.
TEST_F(CanvasToolsTest, ADraggedShapeEqualsTheShapeOfTwoClicks) {
    struct Case {
        const char* name;
        int tool;
        int button;
        int fromColumn, fromRow, toColumn, toRow;
    };
    const Case cases[] = {
        {"line", kToolLine, 1, 2, 3, 12, 8},
        {"polygon outline", kToolPolygon, 1, 3, 3, 11, 9},
        {"filled polygon", kToolPolygon, 2, 3, 3, 11, 9},
        {"ellipse dragged up and left", kToolEllipse, 1, 14, 12, 4, 2},
        {"filled ellipse", kToolEllipse, 2, 4, 2, 14, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot = fx.slot;
        slot.tool = slot.chosenTool = c.tool;
        const std::vector<uint8_t> before = frame(0);
        const size_t steps = slot.history.UndoCount();
        // Both gestures pass through the same halfway point, 7, 5 for the line from 2, 3 to 12, 8,
        // so traces left by an intermediate shape would show in the comparison with the frame
        // before.
        const int midColumn = (c.fromColumn + c.toColumn) / 2;
        const int midRow = (c.fromRow + c.toRow) / 2;

        // The first click carries the button that chooses outline or filled, while the closing
        // click is made with button 1, because button 2 switches the tracking mode during a shape.
        send({{I::Click, c.fromColumn, c.fromRow, c.button},
              {I::Move, midColumn, midRow},
              {I::Move, c.toColumn, c.toRow},
              {I::Click, c.toColumn, c.toRow}});
        const std::vector<uint8_t> clicked = frame(0);
        // Without this check two gestures that both paint nothing would count as equal.
        ASSERT_NE(clicked, before);
        ASSERT_EQ(slot.history.UndoCount(), steps + 1);
        // Puts the frame back so that the drag starts from the same pixels as the clicks did.
        slot.history.Undo(*fx.Document());
        ASSERT_EQ(frame(0), before);

        // The release has to name the same button as the press, unlike the closing click above.
        send({{I::Press, c.fromColumn, c.fromRow, c.button},
              {I::Move, midColumn, midRow},
              {I::Move, c.toColumn, c.toRow},
              {I::Release, c.toColumn, c.toRow, c.button}});
        EXPECT_EQ(frame(0), clicked);
        EXPECT_EQ(slot.trackState, 0u);
        EXPECT_FALSE(slot.flags & kBusy);
        ASSERT_EQ(slot.history.UndoCount(), steps + 1);
        slot.history.Undo(*fx.Document());
        EXPECT_EQ(frame(0), before);
    }
}

TEST_F(CanvasToolsTest, APressReleasedWithinAClicksSlackStartsTheShapeOnly) {
    DocumentSlot& slot = fx.slot;
    slot.tool = slot.chosenTool = kToolLine;
    const std::vector<uint8_t> before = frame(0);
    // One screen pixel of slip at zoom 2 stays on the press's pixel or the next.
    test::SendMouse(view(), QEvent::MouseButtonPress, Qt::LeftButton, 4 * kZoom, 4 * kZoom);
    // An x of 10 is already image pixel 5, one beyond the pressed pixel 4. The release there must
    // still count as the end of a click and not as the end of a drag, which would draw a line from
    // 4 to 5.
    test::SendMouse(view(), QEvent::MouseMove, Qt::NoButton, 4 * kZoom + 2, 4 * kZoom);
    test::SendMouse(view(), QEvent::MouseButtonRelease, Qt::LeftButton, 4 * kZoom + 2, 4 * kZoom);
    EXPECT_EQ(frame(0), before);
    // The line is still being tracked from its first point, so the move and click below finish it
    // as a shape of two clicks.
    EXPECT_TRUE(slot.trackState & kTrackCorner);
    send({{I::Move, 9, 4}, {I::Click, 9, 4}});
    EXPECT_EQ(slot.trackState, 0u);
    EXPECT_NE(frame(0), before);
}

TEST_F(CanvasToolsTest, AStrokeReleasedBeyondTheImageEndsThere) {
    fx.slot.tool = kToolPencil;
    send({{I::Press, 2, 2}, {I::Move, 3, 2}});
    // Sent directly, because send() works in whole image pixels; the release must reach the stroke
    // even though -5 is no place on the image.
    test::SendMouse(view(), QEvent::MouseButtonRelease, Qt::LeftButton, -5, 3); // left of the view
    EXPECT_EQ(fx.slot.trackState, 0u);
    // A stroke that had missed its release would go on and paint columns 4 to 6; the row expected
    // below has 7 in columns 2 and 3 alone.
    send({I::Move, 6, 2});
    EXPECT_EQ(region(0, 0, 2, 8, 1), Rows{"11771111"});
    EXPECT_EQ(fx.slot.history.UndoCount(), 1u);
}

// A shortcut such as Ctrl+Z may reach the history in the middle of a
// stroke: what was painted so far is a step by then, and the stroke goes on.
TEST_F(CanvasToolsTest, AShortcutDuringAStrokeFindsItInTheHistory) {
    send({{I::Press, 2, 2}, {I::Move, 3, 2}});
    // Qt offers a key to the focused widget as a ShortcutOverride before it runs the matching
    // shortcut, so the view can put its unfinished stroke into the history before an Undo gets
    // there.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(view(), &shortcut);
    EXPECT_EQ(fx.slot.history.UndoCount(), 1u);
    // The button is still down, so the stroke goes on from column 3. Columns 2 and 3 are the first
    // step, and what follows up to the release becomes the second.
    send({{I::Move, 5, 2}, {I::Release, 5, 2}});
    EXPECT_EQ(region(0, 0, 2, 8, 1), Rows{"11777711"});
    EXPECT_EQ(fx.slot.history.UndoCount(), 2u);
}

TEST_F(CanvasToolsTest, ShiftKeepsShapesSquareAndLinesAt45Degrees) {
    struct Case {
        int dx, dy;
        bool shift;
        int32_t extentX, extentY;
    };
    // Each shorter side takes the length of the longer one but keeps its own sign: 5, -2 becomes
    // 5, -5, and -3, 1 becomes -3, 3. Without Shift the extents stay as they were moved.
    const Case cases[] = {
        {5, -2, true, 5, -5}, // the axis that moved more decides
        {2, 6, true, 6, 6},
        {-3, 1, true, -3, 3},
        {5, -2, false, 5, -2},
    };
    DocumentSlot& slot = fx.slot;
    slot.tool = slot.chosenTool = kToolEllipse;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << (c.shift ? " shift" : ""));
        // The 1 in the Move is the button, which a move ignores; it is there to reach the shift
        // field behind it.
        send({{I::Click, 15, 15}, {I::Move, 15 + c.dx, 15 + c.dy, 1, c.shift}});
        EXPECT_EQ(slot.extentX, c.extentX);
        EXPECT_EQ(slot.extentY, c.extentY);
        EXPECT_EQ(hint(), MSG_HINT_CORNER_MODE);
        // The pointer sits on the corner, where the cursor is.
        EXPECT_EQ(slot.cursorX, 15 + c.extentX);
        EXPECT_EQ(slot.cursorY, 15 + c.extentY);
        // True for the case 2, 6 alone, where Shift takes the corner from column 17 to column 21,
        // so the pointer has to be put on 21, 21.
        if (c.shift && c.dx != c.extentX) {
            EXPECT_EQ(pointerPixel(), (CanvasPoint{15 + c.extentX, 15 + c.extentY}));
        }
        // Drops the shape unfinished; the click of the next case then sets a new anchor instead of
        // drawing this ellipse.
        test::PressKey(view(), Qt::Key_Escape);
    }

    // A line drawn with Shift runs at 45°.
    slot.tool = kToolLine;
    // The move by 5, -2 is squared to 5, -5, which puts the end at 15, 5. The closing click is
    // made exactly there and without Shift, so it doesn't bend the line.
    send({{I::Click, 10, 10}, {I::Move, 15, 8, 1, true}, {I::Click, 15, 5}});
    EXPECT_EQ(region(0, 9, 5, 8, 7), (Rows{"11111111", "17111111", "11711111", "11171111",
                                           "11117111", "11111711", "11111171"}));
}

TEST_F(CanvasToolsTest, Button2CyclesCornerCentreAndMoveModes) {
    DocumentSlot& slot = fx.slot;
    slot.tool = kToolEllipse;
    // Gives a box from 10 to 14 in both directions, with its centre at 12, 12, which the numbers
    // below build on.
    send({{I::Click, 10, 10}, {I::Move, 14, 14}});
    EXPECT_EQ(slot.trackState & kTrackShapeModes, uint32_t(kTrackCorner));
    EXPECT_EQ(slot.extentX, 4);

    // Centre mode: the shape grows about the centre it had, column 12.
    send({I::Click, 14, 14, 2});
    EXPECT_EQ(slot.trackState & kTrackShapeModes, uint32_t(kTrackCentre));
    send({I::Move, 15, 15}); // the pointer's own move to the corner: ignored
    EXPECT_EQ(slot.extentX, 4);
    // The corner is now 3 columns from the centre at 12, so the width becomes 2 * 3 = 6 and the
    // anchor moves to 12 - 3 = 9. In rows the distance stays 2, which keeps the height at 4.
    send({I::Move, 15, 14});
    EXPECT_EQ(hint(), MSG_HINT_CENTRE_MODE);
    EXPECT_EQ(slot.extentX, 6);
    EXPECT_EQ(slot.anchorX, 9);

    // Move mode: the pointer is put on the centre, which then follows it.
    send({I::Click, 15, 14, 2});
    EXPECT_EQ(slot.trackState & kTrackShapeModes, uint32_t(kTrackMove));
    EXPECT_EQ(pointerPixel(), (CanvasPoint{12, 12}));
    // The centre ends at 20, 21, so the anchor is 20 - 6 / 2 = 17 and 21 - 4 / 2 = 19, with the
    // extents unchanged.
    send({{I::Move, 20, 20}, {I::Move, 20, 21}});
    EXPECT_EQ(hint(), MSG_HINT_MOVE_MODE);
    EXPECT_EQ(slot.anchorX, 17);
    EXPECT_EQ(slot.anchorY, 19);
    EXPECT_EQ(slot.extentX, 6);
    EXPECT_EQ(slot.extentY, 4);

    // Corner mode again, then the second click draws in the box moved there.
    send({I::Click, 20, 21, 2});
    EXPECT_EQ(slot.trackState & kTrackShapeModes, uint32_t(kTrackCorner));
    // The pointer goes to the corner of the moved box, 17 + 6 and 19 + 4, so that a click without
    // any move keeps the size.
    EXPECT_EQ(pointerPixel(), (CanvasPoint{23, 23}));
    send({I::Click, 23, 23});
    EXPECT_EQ(slot.trackState, 0u);
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            // The far edges are exclusive: anchor 17 with extent 6 ends at column 22, and anchor
            // 19 with extent 4 ends at row 22. Pixels outside must still have the fill colour 1,
            // which shows that the earlier positions of the ellipse left nothing behind.
            const bool inBox = column >= 17 && column <= 22 && row >= 19 && row <= 22;
            if (!inBox) {
                ASSERT_EQ(fx.At(0, column, row), 1) << column << "," << row;
            }
        }
    }
    EXPECT_EQ(fx.At(0, 17, 20), kColour1); // the outline touches the box's sides
    EXPECT_EQ(fx.At(0, 22, 20), kColour1);
    EXPECT_EQ(fx.At(0, 19, 20), 1); // and is not filled
}

TEST_F(CanvasToolsTest, GridSnappingTakesTheNearestPointHalvesGoingUp) {
    DocumentSlot& slot = fx.slot;
    slot.flags |= kSnapToGrid;
    slot.gridStepX = 4;
    slot.gridStepY = 4;
    slot.tool = slot.chosenTool = kToolLine;
    struct Case {
        int pixel, snapped;
    };
    // With a step of 4, pixel 1 is nearer to 0 and pixel 5 nearer to 4, while 2 and 6 lie exactly
    // halfway and go up to 4 and 8.
    for (const Case& c : {Case{1, 0}, {2, 4}, {5, 4}, {6, 8}}) {
        SCOPED_TRACE(c.pixel);
        send({I::Click, c.pixel, c.pixel});
        EXPECT_EQ(slot.anchorX, c.snapped);
        EXPECT_EQ(slot.anchorY, c.snapped);
        // The unsnapped corners, such as 10, 6 for pixel 1, are never multiples of 4 in these
        // cases, so a corner that isn't snapped fails the checks below.
        send({I::Move, c.pixel + 9, c.pixel + 5}); // the corner snaps too
        EXPECT_EQ((slot.anchorX + slot.extentX) % 4, 0);
        EXPECT_EQ((slot.anchorY + slot.extentY) % 4, 0);
        test::PressKey(view(), Qt::Key_Escape);
    }

    // The selection's first corner snaps as well.
    slot.tool = slot.chosenTool = kToolSelection;
    send({I::Click, 6, 1});
    EXPECT_EQ(slot.anchorX, 8);
    EXPECT_EQ(slot.anchorY, 0);
}

TEST_F(CanvasToolsTest, SelectionIsDrawnByTwoClicksAndMovedWithButton2) {
    DocumentSlot& slot = fx.slot;
    slot.tool = slot.chosenTool = kToolSelection;
    send({I::Click, 2, 2});
    // The first click switches tool to the selecting state while the box is drawn; the second
    // click or Escape switches it back.
    EXPECT_EQ(slot.tool, kToolSelecting);
    EXPECT_TRUE(slot.flags & kSelectionActive);
    // trackState holds the tracking mode and the tool number together, so the whole value is
    // compared here, not just the mode bits.
    EXPECT_EQ(slot.trackState, uint32_t(kTrackCorner) | kToolSelecting);
    send({{I::Move, 6, 5}, {I::Click, 6, 5}});
    EXPECT_EQ(slot.tool, kToolSelection);
    EXPECT_EQ(slot.trackState, 0u);
    EXPECT_EQ(slot.extentX, 4);
    EXPECT_EQ(slot.extentY, 3);
    EXPECT_TRUE(slot.flags & kSelectionActive);

    // Button 2 picks the selection up by its centre; the pointer carries it.
    send({I::Click, 0, 0, 2});
    EXPECT_EQ(slot.tool, kToolSelecting);
    EXPECT_EQ(pointerPixel(), (CanvasPoint{4, 3}));
    send({{I::Move, 10, 10}, {I::Move, 10, 11}, {I::Click, 10, 11}});
    // The centre was put down at 10, 11, so the anchor is 10 - 2 = 8 and 11 - 1 = 10, with the
    // same rounding as when it was picked up.
    EXPECT_EQ(slot.anchorX, 8);
    EXPECT_EQ(slot.anchorY, 10);
    EXPECT_EQ(slot.extentX, 4);
    EXPECT_EQ(slot.tool, kToolSelection);
    EXPECT_TRUE(slot.flags & kSelectionActive);
    EXPECT_EQ(frame(0), std::vector<uint8_t>(40 * 30, 1)); // no pixel moves with it

    // Escape during a new selection leaves none and the chosen tool.
    send({{I::Click, 20, 20}, {I::Move, 25, 25}});
    test::PressKey(view(), Qt::Key_Escape);
    EXPECT_FALSE(slot.flags & kSelectionActive);
    EXPECT_EQ(slot.trackState, 0u);
    EXPECT_EQ(slot.tool, kToolSelection);
}

TEST_F(CanvasToolsTest, AnEmptyShapeDrawsNothingAndTheTrackingGoesOn) {
    DocumentSlot& slot = fx.slot;
    for (const int tool : {kToolLine, kToolEllipse}) {
        SCOPED_TRACE(tool);
        slot.tool = slot.chosenTool = tool;
        // The line has both extents 0, the ellipse a width of 0 and a height of 4; one missing
        // side is enough to make an ellipse empty.
        const int top = tool == kToolLine ? 5 : 9; // the line ends where it began
        send({{I::Click, 5, 5}, {I::Move, 5, top}, {I::Click, 5, top}});
        // The closing click didn't end the tracking, so the user can still move the corner and
        // click again. That is also why Escape is needed before the next tool.
        EXPECT_NE(slot.trackState & kTrackShapeModes, 0u);
        EXPECT_FALSE(slot.flags & kBusy);
        EXPECT_EQ(frame(0), std::vector<uint8_t>(40 * 30, 1));
        EXPECT_EQ(slot.history.UndoCount(), 0u);
        test::PressKey(view(), Qt::Key_Escape);
    }
}

TEST_F(CanvasToolsTest, TheColourPickerTakesThePixelsColourForItsButton) {
    DocumentSlot& slot = fx.slot;
    slot.tool = kToolPicker;
    fx.At(0, 3, 4) = 42;
    send({I::Click, 3, 4});
    EXPECT_EQ(slot.colour1, 42);
    send({I::Click, 3, 4, 2});
    EXPECT_EQ(slot.colour2, 42);
    // Pixel 0, 0 still has the fill colour 1, so this shows that a second pick with button 1
    // replaces the 42 taken before.
    send({I::Click, 0, 0});
    EXPECT_EQ(slot.colour1, 1);
    EXPECT_EQ(slot.history.UndoCount(), 0u);
}

TEST_F(CanvasToolsTest, StrokesReachTheFramesOfTheRange) {
    struct Case {
        uint8_t range;
        std::vector<bool> painted; // frames 0, 1, 2
    };
    const Case cases[] = {
        {kRangeCurrent, {false, true, false}},
        {kRangeFollowing, {false, true, true}},
        {kRangePreceding, {true, true, false}},
        {kRangeAll, {true, true, true}},
    };
    DocumentSlot& slot = fx.slot;
    // The middle of the three frames is current, so that the ranges before and after it hold one
    // more frame each and all four cases give different results.
    slot.currentImage = fx.Frame(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.range));
        slot.frameRange = c.range;
        send({I::Click, 3, 3});
        for (int f = 0; f < 3; ++f) {
            // Frame f is filled with f + 1, so an unpainted frame is recognised by its own value.
            EXPECT_EQ(fx.At(f, 3, 3), c.painted[f] ? kColour1 : f + 1) << "frame " << f;
        }
        // A single Undo must clean all frames of the range, however many were painted; paint left
        // over would also spoil the next case.
        slot.history.Undo(*fx.Document());
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(fx.At(f, 3, 3), f + 1);
        }
    }
}

TEST_F(CanvasToolsTest, TheMaskKeepsProtectedPixelsAndColoursInEveryFrame) {
    DocumentSlot& slot = fx.slot;
    slot.frameRange = kRangeAll;
    slot.flags |= kMaskActive;
    // A mask cell belongs to a position and protects column 3, row 2 in all frames, while a
    // protected colour guards pixels by their value, wherever they are.
    fx.MaskAt(3, 2) = 1;
    slot.protectedColours[2] = 1; // all of frame 1
    send({{I::Press, 2, 2}, {I::Move, 5, 2}, {I::Release, 5, 2}});
    // The stroke covers columns 2 to 5 and the picture starts at column 1, so the 1 between the
    // sevens is the masked column 3. Frame 1 consists of colour 2 alone and keeps its whole row.
    EXPECT_EQ(region(0, 1, 2, 6, 1), Rows{"171771"});
    EXPECT_EQ(region(1, 1, 2, 6, 1), Rows{"222222"});
    EXPECT_EQ(region(2, 1, 2, 6, 1), Rows{"373773"});
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(region(0, 1, 2, 6, 1), Rows{"111111"});
    EXPECT_EQ(region(2, 1, 2, 6, 1), Rows{"333333"});
}

// While the mask is edited the tools mark mask cells, with button 2 they
// clear them; the frames stay as they are and nothing enters the history.
TEST_F(CanvasToolsTest, EditingTheMaskMarksWithButton1AndClearsWithButton2) {
    DocumentSlot& slot = fx.slot;
    slot.flags |= kMaskEditing;
    send({{I::Press, 2, 2}, {I::Move, 6, 2}, {I::Release, 6, 2}});
    EXPECT_EQ(fx.MaskAt(4, 2), 1);
    // Clears one cell in the middle of the marked run from 2 to 6; the neighbour at column 5 shows
    // that the rest of the run stays marked.
    send({I::Click, 4, 2, 2});
    EXPECT_EQ(fx.MaskAt(4, 2), 0);
    EXPECT_EQ(fx.MaskAt(5, 2), 1);
    // Button 1 marks again after button 2 has cleared.
    send({I::Click, 4, 2});
    EXPECT_EQ(fx.MaskAt(4, 2), 1);
    EXPECT_EQ(frame(0), std::vector<uint8_t>(40 * 30, 1));
    EXPECT_EQ(slot.history.UndoCount(), 0u);
}

TEST_F(CanvasToolsTest, TheRotationHandleTurnsTheSelectionAsRotateRegionDoes) {
    DocumentSlot& slot = fx.slot;
    // A second document with the same pixels, which is rotated by calling RotateRegion directly;
    // the handle must then produce the same frame.
    test::DocumentSlotFixture reference(40, 30, {10, 20, 30});
    for (int row = 8; row < 16; ++row) {
        for (int column = 8; column < 20; ++column) {
            // Neighbouring pixels get different values, at most 19 + 3 * 15 = 64, so a shifted or
            // mirrored result can't pass. The pattern reaches beyond the selection, which covers
            // columns 10 to 15 and rows 10 to 13.
            fx.At(0, column, row) = reference.At(0, column, row) = uint8_t(column + 3 * row);
        }
    }
    const std::vector<uint8_t> before = frame(0);
    slot.anchorX = 10;
    slot.anchorY = 10;
    slot.extentX = 6;
    slot.extentY = 4;
    slot.flags |= kSelectionActive;
    ToggleRotationHandle(slot);
    EXPECT_EQ(slot.trackState, uint32_t(kTrackRotation));
    // The pivot is the middle of the selection: 10 + 6 / 2 = 13 and 10 + 4 / 2 = 12. The arm
    // starts out pointing right, so the pointer is put on 13 + 3 = 16 in the pivot's row.
    EXPECT_EQ(slot.pivotX, 13);
    EXPECT_EQ(slot.pivotY, 12);
    EXPECT_EQ(slot.armLength, 3); // half the diagonal, √52 / 2
    EXPECT_EQ(pointerPixel(), (CanvasPoint{16, 12}));

    // The pointer is 5 rows above the pivot but the arm is 3 long, so the arm becomes 0, 3 and the
    // pointer is pulled back to row 15.
    send({I::Move, 13, 17}); // straight up: the arm keeps its length
    EXPECT_EQ(slot.armX, 0);
    EXPECT_EQ(slot.armY, 3);
    EXPECT_EQ(hint(), MSG_HINT_ROTATE_HANDLE);
    EXPECT_EQ(pointerPixel(), (CanvasPoint{13, 15}));
    send({I::Click, 13, 15});
    EXPECT_EQ(slot.trackState, 0u);

    // Takes the selection, the pivot and the final arm from above as plain numbers, so a handle
    // that passes on anything else gives a different frame.
    ASSERT_EQ(RotateRegion(reference.Document(), reference.Frame(0), kRangeCurrent,
                           PixelRect{10, 10, 6, 4}, PixelPoint{13, 12}, PixelPoint{0, 3}),
              0);
    const ImageBlock* expected = reference.Frame(0);
    EXPECT_EQ(frame(0), std::vector<uint8_t>(expected->pixels, expected->pixels + 40 * 30));
    // Without this a handle and a RotateRegion that both did nothing would satisfy the comparison
    // above.
    EXPECT_NE(frame(0), before);
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(frame(0), before);
}

TEST_F(CanvasToolsTest, TextIsPlacedWithThePointerAndStampedByTheNextClick) {
    // ./kv installs fonts-dejavu-core for the text tests.
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    // Set before the click, because the click with the text tool opens the dialog and the script
    // is what fills it in and presses OK.
    SetDialogScript([](Dialog& dialog) {
        SetControlText(&dialog, text_dialog::kTextEntry, QStringLiteral("H"));
        static_cast<QAbstractButton*>(dialog.item(kDidOk))->click();
    });
    scripted.services.fonts.push_back(FontChoice{QStringLiteral("DejaVu Sans"), 8});
    DocumentSlot& slot = fx.slot;
    slot.tool = slot.chosenTool = kToolText;
    send({I::Click, 5, 5});
    SetDialogScript(nullptr);
    // Once the dialog is closed the text is already in move mode, hanging on the pointer, and
    // nothing has been painted yet.
    ASSERT_EQ(slot.trackState, uint32_t(kTrackMove) | kToolText);
    EXPECT_EQ(pointerPixel(), (CanvasPoint{slot.cursorX, slot.cursorY}));

    send({{I::Move, 20, 12}, {I::Click, 20, 12}});
    EXPECT_EQ(slot.trackState, 0u);
    const ShapeBox box = ShapeBoxOf(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY);
    // The pointer carries the text by its centre, so the left edge is half the width to the left
    // of column 20.
    EXPECT_EQ(box.left, 20 - slot.extentX / 2);
    int inked = 0;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            const bool inBox = column >= box.left && column < box.left + box.width &&
                               row >= box.bottom && row < box.bottom + box.height;
            if (fx.At(0, column, row) == kColour1) {
                ++inked;
                // The size of the letter depends on how the font is rendered, so no picture is
                // compared: ink has to lie inside the box, and the count below makes sure that
                // there is some.
                EXPECT_TRUE(inBox) << column << "," << row;
            }
        }
    }
    EXPECT_GT(inked, 0);
    ASSERT_EQ(slot.history.UndoCount(), 1u);
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(frame(0), std::vector<uint8_t>(40 * 30, 1));
    ReleaseTextBuffer(slot);
}

} // namespace
} // namespace kv
