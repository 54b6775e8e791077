// The shift dialog: each button or arrow key moves the selection's contents
// once, as one step of the history.

#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fake_catalogue.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "selection_clipboard.h"
#include "shift_dialog.h"
#include "test_slot.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace shift_dialog;
using test::Picture;

void Press(Dialog& dialog, int id) {
    static_cast<QAbstractButton*>(dialog.item(id))->click();
}

// The dialog as the shift command runs it: each press shifts the selection.
void RunShifting(test::TestSlot& doc) {
    RunShiftDialog(nullptr, doc.slot, [&doc](const ShiftChoice& shift) {
        ShiftSelectedBox(doc.slot, shift.direction, shift.pixels, shift.wrap);
    });
}

class ShiftDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { EXPECT_EQ(BuildDialogTemplates(), kErrNone); }
    void TearDown() override { SetDialogScript(nullptr); }

    test::FakeCatalogue catalogue_;
};

TEST_F(ShiftDialogTest, ButtonsShiftWrappingOrFillingAndEachPressIsUndoneAlone) {
    test::TestSlot doc(5, 3, 2);
    const Picture before{"12345", "67891", "23456"};
    doc.canvas.Draw(0, before);
    doc.canvas.Draw(1, before);
    doc.Select(1, 0, 3, 2); // columns 1 to 3 of the two bottom rows
    SetDialogScript([](Dialog& dialog) {
        EXPECT_TRUE(IsChecked(&dialog, kWrapRadio));
        Press(dialog, kRightButton);
        Press(dialog, kFillRadio);
        Press(dialog, kUpButton);
        // The dialog stays open until closed.
        EXPECT_FALSE(dialog.dismissed());
        Press(dialog, kDidCancel);
    });
    RunShifting(doc);
    EXPECT_EQ(doc.state->hintNumber, 49);
    const Picture wrapped{"12345", "69781", "25346"};
    EXPECT_EQ(doc.canvas.Rows(0), (Picture{"12345", "65341", "2...6"}));
    EXPECT_EQ(doc.canvas.Rows(1), before); // only the current frame
    EXPECT_EQ(doc.host.changes, 2);
    EXPECT_NE(doc.slot.flags & kRefreshPending, 0u);

    doc.slot.history.Undo(*doc.slot.document);
    EXPECT_EQ(doc.canvas.Rows(0), wrapped);
    doc.slot.history.Undo(*doc.slot.document);
    EXPECT_EQ(doc.canvas.Rows(0), before);
}

TEST_F(ShiftDialogTest, ArrowKeysPressTheButtonsWithShiftByFive) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int column, row; // where the pixel at (3, 3) goes in a 7 x 7 box that wraps
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 2, 3},     {Qt::Key_Up, Qt::NoModifier, 3, 4},
        {Qt::Key_Right, Qt::NoModifier, 4, 3},    {Qt::Key_Down, Qt::NoModifier, 3, 2},
        {Qt::Key_Left, Qt::ShiftModifier, 5, 3},  {Qt::Key_Up, Qt::ShiftModifier, 3, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 1, 3}, {Qt::Key_Down, Qt::ShiftModifier, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << c.key << " shift " << (c.modifiers != Qt::NoModifier));
        test::TestSlot doc(7, 7);
        doc.canvas.At(0, 3, 3) = 9;
        doc.Select(0, 0, 7, 7);
        SetDialogScript([&](Dialog& dialog) {
            test::PressKey(dialog.item(kDidCancel), c.key, c.modifiers);
            Press(dialog, kDidCancel);
        });
        RunShifting(doc);
        EXPECT_EQ(doc.canvas.PixelsOf(0, 9), (test::PixelSet{{c.column, c.row}}));
    }
}

} // namespace
} // namespace kv
