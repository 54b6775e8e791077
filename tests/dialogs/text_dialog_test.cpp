// The text dialog: the character table types into the entry field, the font
// button shows the new font, OK stores the text and Cancel does not.

#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fake_catalogue.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "test_slot.h"
#include "text_dialog.h"
#include "tivala_messages.h"
#include "value_set.h"

#include <QAbstractButton>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace text_dialog;

// A click in the middle of the character cell (row, column).
void ClickCharacter(Dialog& dialog, int row, int column) {
    // The table has 16 columns and 16 rows, counted from 1, so the middle of column c lies at (2c
    // - 1) / 32 of the width. In a table 320 wide, column 2 spans 20 to 40 and is clicked at 30.
    QWidget* set = dialog.item(kCharacterSet);
    test::Click(set,
                QPoint((2 * column - 1) * set->width() / 32, (2 * row - 1) * set->height() / 32));
}

void Press(Dialog& dialog, int id) {
    static_cast<QAbstractButton*>(dialog.item(id))->click();
}

// Gives every test a slot with the text "old" and the font "Old" at 12 points. The fixture owns
// the text buffer and frees it itself.
class TextDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
        // Zeroed, so the buffer is a valid empty string from the start.
        slot_.textBuffer = static_cast<char*>(std::calloc(kTextBufferBytes, 1));
        std::strcpy(slot_.textBuffer, "old");
        slot_.pointSize = 12;
        std::strcpy(slot_.fontFamily, "Old");
        std::strcpy(slot_.fontAttrs.faceName, "Old");
    }
    void TearDown() override {
        SetDialogScript(nullptr);
        std::free(slot_.textBuffer);
        // The slot outlives TearDown, so it must not keep a pointer to the freed buffer.
        slot_.textBuffer = nullptr;
    }

    test::FakeCatalogue catalogue_;
    test::TestSlot doc_{4, 4};
    // Declared after doc_, because it refers to a part of it and members are constructed in order
    // of declaration.
    DocumentSlot& slot_ = doc_.slot;
};

TEST_F(TextDialogTest, CharacterCellsTypeTheirCharactersAndOkStoresTheText) {
    SetDialogScript([](Dialog& dialog) {
        // The title says what the dialog is for; the font is told inside.
        EXPECT_EQ(WindowText(&dialog), QString("message %1").arg(MSG_TEXT_TITLE));
        EXPECT_EQ(ControlText(&dialog, kFontNameText), "Old 12");
        // A cell's code is (row - 1) * 16 + column - 1, so row 5, column 2 gives 64 + 1 = 65. Row
        // 15, column 10 gives 224 + 9 = 233, and row 1, column 10 gives 9, the tab.
        ClickCharacter(dialog, 5, 2);   // code 65
        ClickCharacter(dialog, 15, 10); // code 233, e acute
        ClickCharacter(dialog, 1, 10);  // a control code types nothing
        // Nothing of "old" is left in the entry after the clicks.
        EXPECT_EQ(ControlText(&dialog, kTextEntry), QString::fromUtf8("A\u00e9"));
        Press(dialog, kDidOk);
    });
    EXPECT_TRUE(RunTextDialog(nullptr, slot_, nullptr));
    // The text is stored as UTF-8, where the accented letter takes two bytes.
    EXPECT_STREQ(slot_.textBuffer, "A\xc3\xa9");
    EXPECT_EQ(CharacterOfCell(5, 2), 'A');
}

TEST_F(TextDialogTest, EntryHoldsAtMostAHundredCharacters) {
    SetDialogScript([](Dialog& dialog) {
        // The limit counts characters, not bytes: a hundred of these take 200 bytes in the buffer.
        // The click that follows finds the entry full and adds nothing.
        SetControlText(&dialog, kTextEntry, QString(150, QChar(0xE9)));
        ClickCharacter(dialog, 5, 2);
        Press(dialog, kDidOk);
    });
    EXPECT_TRUE(RunTextDialog(nullptr, slot_, nullptr));
    EXPECT_EQ(QString::fromUtf8(slot_.textBuffer), QString(100, QChar(0xE9)));
}

TEST_F(TextDialogTest, FontButtonChoosesAndCancelKeepsTheText) {
    int chosen = 0;
    // Takes the place of the font chooser: it writes the new font straight into the slot and
    // returns true for a choice made.
    const auto chooseFont = [&](QWidget* owner) {
        EXPECT_NE(owner, nullptr);
        ++chosen;
        slot_.pointSize = 14;
        std::strcpy(slot_.fontFamily, "Face");
        std::strcpy(slot_.fontAttrs.faceName, "Face");
        slot_.fontAttrs.matchNumber = 3;
        slot_.fontAttrs.maxBaselineExtent = 17;
        slot_.fontAttrs.averageCharWidth = 8;
        return true;
    };
    SetDialogScript([](Dialog& dialog) {
        SetControlText(&dialog, kTextEntry, "new");
        Press(dialog, kFontButton);
        // A new font changes the line inside the dialog but not its title.
        EXPECT_EQ(WindowText(&dialog), QString("message %1").arg(MSG_TEXT_TITLE));
        EXPECT_EQ(ControlText(&dialog, kFontNameText), "Face 14");
        Press(dialog, kDidCancel);
    });
    EXPECT_FALSE(RunTextDialog(nullptr, slot_, chooseFont));
    EXPECT_EQ(chosen, 1);
    // Cancel drops the typed "new" and leaves the buffer as it was.
    EXPECT_STREQ(slot_.textBuffer, "old");
}

} // namespace
} // namespace kv
