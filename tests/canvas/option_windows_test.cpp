// The picture-button windows: what each cell sends and hints, the tool
// choice, and the marks drawn for the state in force.

#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fake_catalogue.h"
#include "option_windows.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "test_slot.h"
#include "tivala_messages.h"

#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kv {
namespace {

using test::ClickAt;
using test::PelAt;
using test::SendMouse;

// The caller owns the window, so each case's window is destroyed before the next is built. The
// switch has no default: a new enumerator needs its own case, since the tests dereference the
// result at once.
std::unique_ptr<Window> Make(OptionWindow which, DocumentSlot& slot) {
    switch (which) {
    case OptionWindow::Tools:
        return std::unique_ptr<Window>(CreateToolsWindow(&slot, nullptr));
    case OptionWindow::Selection:
        return std::unique_ptr<Window>(CreateSelectionWindow(&slot, nullptr));
    case OptionWindow::Mask:
        return std::unique_ptr<Window>(CreateMaskWindow(&slot, nullptr));
    case OptionWindow::Grid:
        return std::unique_ptr<Window>(CreateGridWindow(&slot, nullptr));
    case OptionWindow::Range:
        return std::unique_ptr<Window>(CreateRangeWindow(&slot, nullptr));
    }
    return nullptr;
}

// The dialog templates are built before each test, since a tool may open its dialog in it. The
// script is taken out afterwards, because scripts capture locals of the test by reference and must
// not be called once those are gone.
class OptionWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { EXPECT_EQ(BuildDialogTemplates(), kErrNone); }
    void TearDown() override { SetDialogScript(nullptr); }

    test::FakeCatalogue catalogue_;
    test::TestSlot doc_{8, 8};
    DocumentSlot& slot_ = doc_.slot;
};

// Builds a fresh window for each row, moves the pointer over the cell and reads the hint, then
// clicks and reads the command or the tool. The hint is read first, so the click cannot have
// supplied it.
TEST_F(OptionWindowsTest, EveryCellSendsItsCommandAndPublishesItsHint) {
    struct Case {
        OptionWindow window;
        int x, y;       // from the bottom-left corner
        uint32_t flags; // besides the window being active
        // The reading depends on the window. For the tools window 0 is a tool, the one in the top
        // left cell, and -1 means that nothing is chosen; for the others 0 means that no command
        // is sent.
        int command;    // for the tools window: the tool chosen; 0 / -1: none
        int hint;       // 0: the hint stays as it was
    };
    using W = OptionWindow;
    // Some points lie right at cell edges. The grid window has cells 30 wide, so x = 29 is still
    // in the first and 30 in the second. In the range window 87 / 22 = 3 is the last cell, while
    // 88 / 22 = 4 falls on the strip.
    const Case cases[] = {
        // Tools: down the left column, then the middle, then the right.
        {W::Tools, 15, 75, 0, 0, 6},
        {W::Tools, 15, 45, 0, 1, 7},
        {W::Tools, 15, 15, 0, 2, 8},
        {W::Tools, 45, 75, 0, 3, 9},
        {W::Tools, 45, 45, 0, 4, 10},
        {W::Tools, 45, 15, 0, 5, 11},
        {W::Tools, 75, 75, 0, 6, 12},
        {W::Tools, 75, 45, 0, -1, 13}, // the empty cell chooses nothing
        {W::Tools, 75, 15, 0, 8, 14},
        // Selection: along the bottom row first.
        {W::Selection, 15, 15, 0, 116, 74},
        {W::Selection, 45, 15, 0, 117, 75},
        {W::Selection, 75, 15, 0, 118, 76},
        {W::Selection, 15, 45, 0, 119, 77},
        {W::Selection, 45, 45, 0, 120, 78},
        {W::Selection, 75, 45, 0, 121, 79},
        {W::Selection, 15, 75, 0, 122, 80},
        {W::Selection, 45, 75, 0, 123, 81},
        {W::Selection, 89, 89, 0, 124, 82},
        // Mask and grid: the hint tells what a click will do.
        {W::Mask, 15, 15, 0, 83, 1},
        {W::Mask, 15, 15, kMaskActive, 83, 2},
        {W::Mask, 45, 15, 0, 84, 3},
        {W::Mask, 45, 15, kMaskEditing, 84, 4},
        {W::Mask, 75, 15, kMaskActive | kMaskEditing, 85, 5},
        {W::Grid, 0, 0, 0, 113, 21},
        {W::Grid, 29, 29, kSnapToGrid, 113, 22},
        {W::Grid, 30, 15, 0, 114, 23},
        {W::Grid, 59, 15, kGridShown, 114, 24},
        {W::Grid, 60, 15, kSnapToGrid | kGridShown, 115, 25},
        // Range: four cells of 22, then a strip that does nothing.
        {W::Range, 0, 15, 0, 87, 26},
        {W::Range, 22, 15, 0, 88, 27},
        {W::Range, 65, 15, 0, 89, 28},
        {W::Range, 87, 15, 0, 90, 29},
        {W::Range, 88, 15, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ShapeOf(c.window).className << " at " << c.x << "," << c.y);
        doc_.host.commands.clear();
        // The flags are assigned whole, so no bit set by the previous row's click survives into
        // this one.
        slot_.flags = kDocumentActive | kEditMode | c.flags;
        // The pencil is in force before the click, and the row with -1 expects to find it still
        // there.
        slot_.tool = slot_.chosenTool = kToolPencil;
        // Zero stands for a hint that was not published, which the row at x = 88 expects.
        doc_.state->hintNumber = 0;
        std::unique_ptr<Window> window = Make(c.window, slot_);
        EXPECT_EQ(window->objectName(), ShapeOf(c.window).className);
        SendMouse(window.get(), QEvent::MouseMove, Qt::NoButton, c.x, c.y);
        EXPECT_EQ(doc_.state->hintNumber, c.hint);
        ClickAt(window.get(), c.x, c.y);
        // A tool is stored in the slot directly, so the host must have received no command.
        if (c.window == W::Tools) {
            EXPECT_TRUE(doc_.host.commands.empty());
            EXPECT_EQ(slot_.tool, c.command < 0 ? int(kToolPencil) : c.command);
        } else if (c.command == 0) {
            EXPECT_TRUE(doc_.host.commands.empty());
        } else {
            EXPECT_EQ(doc_.host.commands, std::vector<int>{c.command});
        }
    }
}

TEST_F(OptionWindowsTest, EveryCellThatActsNamesItselfInATooltip) {
    // The tilde marks the mnemonic and the tab sets off the accelerator key; the tooltip drops the
    // one and puts the other in brackets, giving "Pencil (P)".
    catalogue_.set(MSG_DOC_MENU_PENCIL, "~Pencil\tP");
    struct Case {
        OptionWindow window;
        int x, y; // from the bottom-left corner
        const char* tooltip;
    };
    using W = OptionWindow;
    // These strings are held in locals because the table keeps only their c_str() pointers, which
    // must stay valid until the loop ends.
    const std::string selectionTool = "message " + std::to_string(MSG_DOC_MENU_SELECTION_TOOL);
    const std::string rotate = "message " + std::to_string(MSG_DOC_MENU_ROTATE);
    const std::string maskSwitch = "message " + std::to_string(MSG_DOC_MENU_MASK_SWITCH);
    const std::string range = "message " + std::to_string(MSG_DOC_MENU_RANGE_ALL);
    const Case cases[] = {
        {W::Tools, 15, 45, "Pencil (P)"},
        {W::Tools, 15, 75, selectionTool.c_str()},
        {W::Tools, 75, 45, ""}, // the empty cell
        {W::Selection, 15, 15, rotate.c_str()},
        {W::Selection, 45, 15, ""}, // a cell without a command
        {W::Mask, 15, 15, maskSwitch.c_str()},
        {W::Range, 87, 15, range.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ShapeOf(c.window).className << " at " << c.x << "," << c.y);
        slot_.flags = kDocumentActive | kEditMode;
        doc_.state->hintNumber = 0;
        std::unique_ptr<Window> window = Make(c.window, slot_);
        window->show();
        // Qt counts y downwards from the top; in a window 90 high, 15 from the bottom is 90 - 1 -
        // 15 = 74.
        const QPoint local(c.x, window->height() - 1 - c.y);
        QHelpEvent help(QEvent::ToolTip, local, window->mapToGlobal(local));
        QCoreApplication::sendEvent(window.get(), &help);
        EXPECT_NE(doc_.state->hintNumber, 0); // and the hint window tells more
        if (*c.tooltip == '\0') {
            // A tooltip being hidden keeps its text a while: ask the cell.
            EXPECT_EQ(OptionCellMenuItem(c.window, OptionCellAt(c.window, c.x, c.y)), 0);
        } else {
            EXPECT_EQ(QToolTip::text().toStdString(), c.tooltip);
        }
    }
}

// 99 is a number this cell does not publish, so finding it again shows that the hint was left
// alone. Only an active window with hints on gives 8, the hint of the bottom left cell.
TEST_F(OptionWindowsTest, HintsWaitForAnActiveWindowWithTheHintWindowOn) {
    std::unique_ptr<Window> window = Make(OptionWindow::Tools, slot_);
    for (const bool active : {false, true}) {
        for (const bool hintsOn : {false, true}) {
            slot_.flags = active ? uint32_t(kDocumentActive) : 0u;
            doc_.state->hintsOn = hintsOn ? int32_t(kPanelHints) : 0;
            doc_.state->hintNumber = 99;
            SendMouse(window.get(), QEvent::MouseMove, Qt::NoButton, 15, 15);
            EXPECT_EQ(doc_.state->hintNumber, active && hintsOn ? 8 : 99);
        }
    }
}

TEST_F(OptionWindowsTest, ChoosingAToolAbandonsTheShapeAndTheSelection) {
    std::unique_ptr<Window> window = Make(OptionWindow::Tools, slot_);
    slot_.toolsWindow = window.get();
    doc_.Select(1, 1, 3, 3);
    slot_.trackState = 0x24;                        // an ellipse in move mode
    ClickAt(window.get(), 45, 15, Qt::RightButton); // button 2 chooses too
    EXPECT_EQ(slot_.tool, kToolFill);
    EXPECT_EQ(slot_.chosenTool, kToolFill);
    EXPECT_EQ(slot_.trackState, 0u);
    EXPECT_EQ(slot_.extentX, 0);
    EXPECT_EQ(slot_.extentY, 0);
    EXPECT_EQ(slot_.flags & kSelectionActive, 0u);
    // Compared with both bits together, since a test against zero would pass with just one of them
    // set.
    EXPECT_EQ(slot_.flags & (kRepaintPending | kMenuUpdatePending),
              kRepaintPending | kMenuUpdatePending);
    EXPECT_EQ(doc_.host.canvasFocused, 1);

    // The empty cell leaves everything as it is.
    doc_.Select(1, 1, 3, 3);
    ClickAt(window.get(), 75, 45);
    EXPECT_EQ(slot_.tool, kToolFill);
    EXPECT_NE(slot_.flags & kSelectionActive, 0u);
    EXPECT_EQ(doc_.host.canvasFocused, 1);
}

// The script runs while the dialog is open, so it notes what holds at that moment. It presses no
// button, and the polygon is still chosen, with 4 sides, although the dialog was cancelled.
TEST_F(OptionWindowsTest, Button2OnThePolygonOpensItsDialogThenChoosesThePolygon) {
    std::unique_ptr<Window> window = Make(OptionWindow::Tools, slot_);
    bool previewShown = false;
    int hintDuringDialog = 0;
    SetDialogScript([&](Dialog&) {
        previewShown = slot_.polygonPreview != nullptr;
        hintDuringDialog = doc_.state->hintNumber;
    }); // left open: cancelled
    ClickAt(window.get(), 45, 75, Qt::RightButton);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(hintDuringDialog, 36);
    EXPECT_EQ(slot_.tool, kToolPolygon);
    EXPECT_EQ(slot_.polygonSides, 4);

    // Button 1 chooses it without the dialog.
    previewShown = false;
    // The script is still installed and would set previewShown again if a dialog opened. The tool
    // is put back so that the last check depends on this second click.
    slot_.tool = kToolPencil;
    ClickAt(window.get(), 45, 75);
    EXPECT_FALSE(previewShown);
    EXPECT_EQ(slot_.tool, kToolPolygon);
}

// Renders each window without showing it and compares a pel of the marked cell with the pel at the
// same place in another cell, so a mark drawn on every cell fails too.
TEST_F(OptionWindowsTest, MarksShowTheStateInForce) {
    constexpr QRgb kBlue = 0x0000FF;
    constexpr QRgb kRed = 0xFF0000;
    struct Case {
        const char* name;
        OptionWindow window;
        int32_t tool;
        uint32_t flags;
        uint8_t range;
        int markedX, markedY; // a pel of the mark
        QRgb colour;
        int plainX, plainY; // the same pel of a cell without a mark
    };
    using W = OptionWindow;
    // The two pels of a row lie whole cells apart: 32 and 2 differ by one cell of 30, 45 and 1 by
    // two cells of 22.
    const Case cases[] = {
        {"ellipse framed in the middle", W::Tools, kToolEllipse, 0, 0, 32, 45, kBlue, 2, 45},
        {"a selection being drawn shows on the selection cell", W::Tools, kToolSelecting, 0, 0, 2,
         75, kBlue, 32, 75},
        {"mask on crossed", W::Mask, 0, kMaskActive, 0, 10, 10, kRed, 40, 10},
        {"mask editing crossed", W::Mask, 0, kMaskEditing, 0, 40, 10, kRed, 10, 10},
        {"snap crossed", W::Grid, 0, kSnapToGrid, 0, 20, 20, kRed, 50, 20},
        {"grid shown crossed", W::Grid, 0, kGridShown, 0, 50, 20, kRed, 20, 20},
        {"range 2 framed", W::Range, 0, 0, 2, 45, 10, kBlue, 1, 10},
        {"range 0 framed", W::Range, 0, 0, 0, 1, 10, kBlue, 45, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot_.tool = c.tool;
        slot_.flags = kDocumentActive | c.flags;
        slot_.frameRange = c.range;
        std::unique_ptr<Window> window = Make(c.window, slot_);
        const QImage shown = window->grab().toImage();
        EXPECT_EQ(PelAt(shown, c.markedX, c.markedY), c.colour);
        EXPECT_NE(PelAt(shown, c.plainX, c.plainY), c.colour);
    }
}

} // namespace
} // namespace kv
