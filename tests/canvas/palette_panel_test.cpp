// The palette panel: cell hit-testing, scrolling, the grid fitted to its
// size, the title, the clicks on cells and swatch, the swap of the two
// colours in the selection and what the cells show.

#include "colour.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "frame_window.h"
#include "notifications.h"
#include "palette_colour_dialog.h"
#include "palette_panel.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "test_slot.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace kv {
namespace {

using test::ClickAt;
using test::PelAt;
using test::Picture;

// The panel as a document window shows it: 2 rows of 8 cells.
PaletteGrid PanelGrid(int firstColumn = 0) {
    PaletteGrid grid;
    grid.rows = 2;
    grid.columns = 8;
    grid.firstColumn = firstColumn;
    return grid;
}

TEST(PaletteCellsTest, PointsHitCellInteriorsOnly) {
    struct Case {
        const char* name;
        int firstColumn, x, y, index;
    };
    const Case cases[] = {
        {"top left cell", 0, 93, 45, 0},
        {"two units into a cell", 0, 92, 45, 0},
        {"the gap at a cell's left", 0, 91, 45, -1},
        {"last unit before the right gap", 0, 117, 45, 0},
        {"the gap at a cell's right", 0, 118, 45, -1},
        {"the gap under the top row", 0, 100, 29, -1},
        {"second row", 0, 95, 25, 1},
        {"second column, second row", 0, 125, 25, 3},
        {"scrolled to the end: first cell", 120, 95, 45, 240},
        {"scrolled to the end: last cell", 120, 325, 15, 255},
        {"the swatch", 0, 50, 20, -1},
        {"the scroll bar strip", 0, 100, 5, -1},
        {"right of the cells", 0, 335, 45, -1},
        {"past the palette's end", 121, 325, 15, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaletteIndexAt(PanelGrid(c.firstColumn), c.x, c.y), c.index);
    }
    EXPECT_TRUE(OnSwatch(1, 1));
    EXPECT_TRUE(OnSwatch(89, 47));
    EXPECT_FALSE(OnSwatch(0, 20));
    EXPECT_FALSE(OnSwatch(90, 20));
}

TEST(PaletteCellsTest, ScrollingStopsWhereTheLastColumnIsFullyVisible) {
    struct Case {
        int first, command, position, after;
    };
    // 2 rows of 8 columns: 128 palette columns, the last 8 shown from 120.
    const Case cases[] = {
        {0, scroll::kLineUp, 0, 0},           {5, scroll::kLineUp, 0, 4},
        {119, scroll::kLineDown, 0, 120},     {120, scroll::kLineDown, 0, 120},
        {2, scroll::kPageUp, 0, 0},           {10, scroll::kPageUp, 0, 6},
        {118, scroll::kPageDown, 0, 120},     {10, scroll::kPageDown, 0, 14},
        {0, scroll::kSliderPosition, 50, 50}, {0, scroll::kSliderPosition, 500, 120},
        {7, scroll::kSliderTrack, 50, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " command " << c.command);
        EXPECT_EQ(ScrolledFirstColumn(PanelGrid(c.first), c.command, c.position), c.after);
    }
}

TEST(PaletteCellsTest, FittingKeepsTheLastColumnInViewAndIgnoresSizesWithoutCells) {
    PaletteGrid grid = PanelGrid(120);
    ASSERT_TRUE(FitPaletteGrid(grid, 90 + 10 * 30 + 5, 48));
    EXPECT_EQ(grid.columns, 10);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.firstColumn, 118); // 118 to 127: the last column is whole
    EXPECT_EQ(grid.indexOfCell(19), 255);

    for (const auto& [width, height] : {std::pair{0, 0}, {400, 27}, {119, 48}}) {
        PaletteGrid unchanged = PanelGrid(7);
        EXPECT_FALSE(FitPaletteGrid(unchanged, width, height));
        EXPECT_EQ(unchanged.rows, 2);
        EXPECT_EQ(unchanged.columns, 8);
        EXPECT_EQ(unchanged.firstColumn, 7);
    }
}

class PalettePanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GifDocument* doc = doc_.canvas.Document();
        doc->globalColours[1] = {10, 20, 30};
        doc->globalColours[2] = {200, 100, 50};
        doc->globalColours[3] = {0, 0, 255};
        doc_.canvas.Draw(0, {"1111", "1133", "....", "...."});
        doc->coloursStale = 1;
        frame_.reset(CreatePaletteEditor(&slot_, nullptr));
        frame_->resize(90 + 8 * 30, 48 + frame_->drawnTitleHeight());
        frame_->show(); // sizes reach hidden windows only when they are shown
        view_ = slot_.editorView;
    }

    test::TestSlot doc_{4, 4, 2};
    DocumentSlot& slot_ = doc_.slot;
    std::unique_ptr<FrameWindow> frame_;
    Window* view_ = nullptr;
};

TEST_F(PalettePanelTest, CreationFillsTheSlotAndSizingFitsTheGrid) {
    EXPECT_EQ(slot_.editorFrame, frame_.get());
    EXPECT_EQ(view_->objectName(), "GEdit");
    ASSERT_NE(slot_.paletteScroll, nullptr);
    view_->resize(90 + 8 * 30, 48);
    EXPECT_EQ(slot_.cellRows, 2);
    EXPECT_EQ(slot_.cellColumns, 8);
    EXPECT_EQ(slot_.paletteScroll->maximum(), 120);

    // The scroll bar moves the cells.
    view_->scroll(0, false, scroll::kPageDown, 0);
    EXPECT_EQ(slot_.firstCellColumn, 4);
    EXPECT_EQ(slot_.paletteScroll->value(), 4);

    // The pointer over the swatch and over the cells publishes their hints.
    test::SendMouse(view_, QEvent::MouseMove, Qt::NoButton, 45, 24);
    EXPECT_EQ(doc_.state->hintNumber, 35);
    test::SendMouse(view_, QEvent::MouseMove, Qt::NoButton, 200, 24);
    EXPECT_EQ(doc_.state->hintNumber, 34);

    // In preview mode a resize leaves the grid alone.
    slot_.zoom = 0;
    view_->resize(90 + 4 * 30, 48);
    EXPECT_EQ(slot_.cellColumns, 8);
}

TEST_F(PalettePanelTest, TitleShowsBothColoursWithTheirUseCounts) {
    slot_.colour1 = 1;
    slot_.colour2 = 3;
    view_->grab();
    EXPECT_EQ(WindowText(frame_.get()), "[1 (010 020 030) 6] [3 (000 000 255) 2]");
}

TEST_F(PalettePanelTest, ClicksChooseColoursAndProtectThemWhileTheMaskIsEdited) {
    view_->resize(90 + 8 * 30, 48);
    ClickAt(view_, 125, 25); // index 3
    EXPECT_EQ(slot_.colour1, 3);
    ClickAt(view_, 155, 45, Qt::RightButton); // index 4
    EXPECT_EQ(slot_.colour2, 4);
    ClickAt(view_, 91, 45); // a gap
    EXPECT_EQ(slot_.colour1, 3);
    EXPECT_EQ(slot_.protectedColours[3], 0);

    slot_.flags |= kMaskEditing;
    ClickAt(view_, 95, 25); // index 1 becomes protected
    EXPECT_EQ(slot_.colour1, 1);
    EXPECT_EQ(slot_.protectedColours[1], 1);
    EXPECT_NE(slot_.flags & kRefreshPending, 0u);
    ClickAt(view_, 95, 25, Qt::RightButton); // and free again
    EXPECT_EQ(slot_.colour2, 1);
    EXPECT_EQ(slot_.protectedColours[1], 0);

    // Button 1 on the swatch exchanges the two colours.
    slot_.colour1 = 2;
    slot_.colour2 = 5;
    ClickAt(view_, 45, 24);
    EXPECT_EQ(slot_.colour1, 5);
    EXPECT_EQ(slot_.colour2, 2);
}

TEST_F(PalettePanelTest, AShapeBeingTrackedTakesTheNewColourOfItsButton) {
    view_->resize(90 + 8 * 30, 48);
    slot_.trackState = 0x44; // an ellipse started with button 1, corner mode
    slot_.drawColour = 1;
    ClickAt(view_, 155, 45, Qt::RightButton);
    EXPECT_EQ(slot_.drawColour, 1);
    ClickAt(view_, 125, 25);
    EXPECT_EQ(slot_.drawColour, 3);
    EXPECT_NE(slot_.flags & kRepaintPending, 0u);

    slot_.trackState = 0x54; // started with button 2
    ClickAt(view_, 125, 45);
    EXPECT_EQ(slot_.drawColour, 3);
    ClickAt(view_, 155, 45, Qt::RightButton);
    EXPECT_EQ(slot_.drawColour, 4);
}

TEST_F(PalettePanelTest, Button2OnTheSwatchSwapsTheColoursInTheSelectionAsOneUndoableStep) {
    const Picture before{"1111", "1133", "....", "...."};
    doc_.canvas.Draw(1, before);
    slot_.frameRange = kRangeAll;
    slot_.colour1 = 1;
    slot_.colour2 = 3;
    doc_.Select(1, 0, 3, 3); // columns 1 to 3, rows 0 to 2

    // Not with another tool, nor while the mask is edited.
    slot_.tool = kToolPencil;
    ClickAt(view_, 45, 24, Qt::RightButton);
    slot_.tool = kToolSelection;
    slot_.flags |= kMaskEditing;
    ClickAt(view_, 45, 24, Qt::RightButton);
    EXPECT_EQ(doc_.canvas.Rows(0), before);
    EXPECT_EQ(doc_.host.changes, 0);

    slot_.flags &= ~uint32_t(kMaskEditing);
    ClickAt(view_, 45, 24, Qt::RightButton);
    const Picture after{"1111", "1311", "....", "...."};
    EXPECT_EQ(doc_.canvas.Rows(0), after);
    EXPECT_EQ(doc_.canvas.Rows(1), after);
    EXPECT_EQ(slot_.colour1, 1); // the painting colours stay
    EXPECT_EQ(doc_.host.changes, 1);
    EXPECT_NE(slot_.flags & kRebuildPending, 0u);

    slot_.history.Undo(*slot_.document);
    EXPECT_EQ(doc_.canvas.Rows(0), before);
    EXPECT_EQ(doc_.canvas.Rows(1), before);
    slot_.history.Redo(*slot_.document);
    EXPECT_EQ(doc_.canvas.Rows(1), after);
}

TEST_F(PalettePanelTest, DoubleClickOnACellEditsItsColourAsOneUndoableStep) {
    EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    view_->resize(90 + 8 * 30, 48);
    const auto doubleClick = [this](int x, int y) {
        test::ClickAt(view_, x, y);
        const QPointF local(x, view_->height() - 1 - y);
        QMouseEvent event(QEvent::MouseButtonDblClick, local, view_->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view_, &event);
        test::SendMouse(view_, QEvent::MouseButtonRelease, Qt::LeftButton, x, y);
    };
    GifDocument& doc = *slot_.document;
    const auto entry3 = [&doc] {
        const Rgb c = doc.globalColours[3];
        return std::array<int, 3>{c.red, c.green, c.blue};
    };
    struct Case {
        const char* name;
        int x, y;
        int button;
        int opened; // the entry the dialog was given, -1 when none opened
        std::array<int, 3> after;
    };
    const Case cases[] = {
        {"cancelled", 125, 25, kDidCancel, 3, {0, 0, 255}},
        {"a gap between cells", 91, 45, kDidOk, -1, {0, 0, 255}},
        {"accepted", 125, 25, kDidOk, 3, {17, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int opened = -1;
        SetDialogScript([&](Dialog& dialog) {
            opened = slot_.editedColour;
            static_cast<QSpinBox*>(dialog.item(palette_colour_dialog::kRedSpin))->setValue(17);
            dialog.command(c.button);
        });
        slot_.editedColour = -1;
        doubleClick(c.x, c.y);
        SetDialogScript(nullptr);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(entry3(), c.after);
    }
    EXPECT_EQ(doc_.host.changes, 1);
    EXPECT_NE(slot_.flags & kRebuildPending, 0u);
    EXPECT_EQ(doc.colourKeys[3], ColourKey(doc.globalColours[3])); // the key follows
    slot_.history.Undo(doc);
    EXPECT_EQ(entry3(), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(PalettePanelTest, CellsAreFramedByTheirRoleAndMarkedWhenUnusedOrProtected) {
    view_->resize(90 + 8 * 30, 48);
    slot_.colour1 = 3;
    slot_.colour2 = 0;
    slot_.protectedColours[1] = 1;
    const QImage shown = view_->grab().toImage();
    // Index 0 (colour2, used) in the top left cell: a green frame left of its
    // interior, whose bottom left corner is not crossed.
    EXPECT_EQ(PelAt(shown, 92, 38), 0x00FF00u);
    EXPECT_EQ(PelAt(shown, 92, 30), 0x00FF00u);
    // Index 3 (colour1): yellow.
    EXPECT_EQ(PelAt(shown, 122, 18), 0xFFFF00u);
    // Index 2 (used by no pixel): white frame, its corner inverted by the cross.
    EXPECT_EQ(PelAt(shown, 122, 38), 0xFFFFFFu);
    EXPECT_EQ(PelAt(shown, 122, 30), 0x000000u);
    // Index 1 (protected): the plus inverts its colour (10, 20, 30) in the middle.
    EXPECT_EQ(PelAt(shown, 104, 18), 0xF5EBE1u);
    EXPECT_EQ(PelAt(shown, 100, 12), 0x0A141Eu);
    // The swatch: colour1 around colour2.
    EXPECT_EQ(PelAt(shown, 5, 5), 0x0000FFu);
    EXPECT_EQ(PelAt(shown, 40, 20), 0x000000u);
}

} // namespace
} // namespace kv
