/*
 * Checks that the dialog for a GIF plain-text extension shows the block's fields, refuses numbers
 * out of range and, on OK, changes block and palette as one undoable step. The fixture's document
 * holds one such block; Run types texts into entries, lets a test do more, presses a button and
 * applies the choice through ApplyInStep. Colours are edited beside their palette index, so the
 * block's indices and the document's global colours are written together. States captured before
 * and after are compared for cancel, undo and redo. Where the dialog must react to a click or to
 * typing, the test sends the notification itself.
 */
#include "colour.h"
#include "colour_test_documents.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_state.h"
#include "notifications.h"
#include "plain_text_dialog.h"
#include "qt_test_application.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kv {
namespace {

using namespace plain_text_dialog;

// A plain-text extension with a control extension, colours 1 to 9 set.
DocumentPtr OnePlainText() {
    DocumentPtr doc(NewDocument("text.gif"));
    // The formula makes the expected values easy to trace: entry 3 is {60, 30, 247}, so the
    // transparent green entry must show 30.
    for (int i = 1; i < 10; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(i * 20), uint8_t(i * 10), uint8_t(250 - i)};
    }
    RecomputeColourKeys(doc.get());
    UpdateContrastIndex(doc.get());
    PlainTextBlock* text = NewPlainTextBlock();
    // The 16-bit fields are written with PutU16 and read back with GetU16, while the cell sizes
    // and indices are plain bytes.
    PutU16(text->gridLeft, 1000);
    PutU16(text->gridTop, 2);
    PutU16(text->gridWidth, 300);
    PutU16(text->gridHeight, 40);
    text->cellWidth = 8;
    text->cellHeight = 10;
    text->foregroundIndex = 1;
    text->backgroundIndex = 2;
    text->hasControl = 1;
    text->control[kControlFlags] = 0x04 | 0x02 | 0x01; // keep, user input, transparent
    // The two bytes from offset 4 hold the delay, which the delay entry shows as 25.
    PutU16(text->control + 4, 25);
    text->control[kControlTransparentIndex] = 3;
    // Six bytes for five characters: calloc clears the last one, which ends the text, and length
    // leaves it out.
    text->text.data = static_cast<uint8_t*>(std::calloc(6, 1));
    std::memcpy(text->text.data, "Hello", 5);
    text->text.length = 5;
    text->text.capacity = 6;
    // From here the document holds the block as its first one, which block() below counts on for
    // its cast.
    InsertBlock(doc.get(), text, nullptr);
    return doc;
}

class PlainTextDialogTest : public ::testing::Test {
  protected:
    PlainTextBlock& block() { return *static_cast<PlainTextBlock*>(test.document().first); }
    // Opens the dialog, types the given texts into their entries, presses
    // button and applies what OK chose: 1 when OK was pressed, else 0.
    int Run(const std::map<int, QString>& typed, int button,
            const std::function<void(Dialog&)>& more = {}) {
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // The typed texts go in first, in order of control id, so more finds them in place and
            // can still change controls before the button is pressed.
            for (const auto& [id, text] : typed) {
                SetControlText(&dialog, id, text);
            }
            if (more) {
                more(dialog);
            }
            dialog.command(button);
        });
        // The choice is applied after the dialog has closed; an empty one applies nothing and
        // makes Run give 0.
        const bool accepted =
            test.ApplyInStep(RunPlainTextDialog(nullptr, test.document(), block()),
                             [this](ChangeStep& step, const PlainTextChoice& chosen) {
                                 EXPECT_EQ(ApplyPlainText(step, block(), chosen), 0);
                             });
        return accepted ? 1 : 0;
    }

    test::DialogTestSlot test{OnePlainText()};
};

TEST_F(PlainTextDialogTest, ShowsEveryFieldWithTheColoursOfItsIndices) {
    std::map<int, QString> shown;
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        for (int id : {kGridLeftEntry, kGridTopEntry, kGridWidthEntry, kGridHeightEntry,
                       kCellWidthEntry, kCellHeightEntry, kForegroundIndexEntry,
                       kForegroundRedEntry, kBackgroundIndexEntry, kBackgroundBlueEntry,
                       kDelayEntry, kTransparentIndexEntry, kTransparentGreenEntry, kTextMle}) {
            shown[id] = ControlText(&dialog, id);
        }
        EXPECT_TRUE(IsChecked(&dialog, kControlBox));
        EXPECT_TRUE(IsChecked(&dialog, kTransparentBox));
        EXPECT_TRUE(IsChecked(&dialog, kUserInputBox));
        // The flags hold 0x04, which is disposal method 1 shifted left by two, hence the second
        // radio button.
        EXPECT_TRUE(IsChecked(&dialog, kDisposalRadioFirst + 1));
        dialog.command(kDidCancel);
    });
    // Calls the dialog directly instead of through Run, since a cancelled look has nothing to
    // apply.
    EXPECT_FALSE(RunPlainTextDialog(nullptr, test.document(), block()));
    const std::map<int, QString> expected = {
        {kGridLeftEntry, "1000"}, // longer than the field's usual limit, shown whole
        {kGridTopEntry, "2"},        {kGridWidthEntry, "300"},      {kGridHeightEntry, "40"},
        {kCellWidthEntry, "8"},      {kCellHeightEntry, "10"},      {kForegroundIndexEntry, "1"},
        {kForegroundRedEntry, "20"}, {kBackgroundIndexEntry, "2"},  {kBackgroundBlueEntry, "248"},
        {kDelayEntry, "25"},         {kTransparentIndexEntry, "3"}, {kTransparentGreenEntry, "30"},
        {kTextMle, "Hello"},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(PlainTextDialogTest, OkWritesEveryFieldAndItsColoursAsOneUndoableStep) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    // 65535 and 255 are the largest values the 16-bit and 8-bit fields hold. In the text a
    // backslash with two hex digits stands for one byte, so \0D\0A becomes carriage return and
    // line feed.
    const std::map<int, QString> typed = {
        {kGridLeftEntry, "7"},         {kGridTopEntry, "8"},         {kGridWidthEntry, "65535"},
        {kGridHeightEntry, "12"},      {kCellWidthEntry, "255"},     {kCellHeightEntry, "6"},
        {kForegroundIndexEntry, "5"},  {kForegroundRedEntry, "1"},   {kForegroundGreenEntry, "2"},
        {kForegroundBlueEntry, "3"},   {kBackgroundIndexEntry, "5"}, {kBackgroundRedEntry, "4"},
        {kBackgroundGreenEntry, "5"},  {kBackgroundBlueEntry, "6"},  {kDelayEntry, "300"},
        {kTransparentIndexEntry, "9"}, {kTransparentRedEntry, "7"},  {kTransparentGreenEntry, "8"},
        {kTransparentBlueEntry, "9"},  {kTextMle, "Bye\\0D\\0A"},
    };
    // Cancelling with the whole set typed in must leave no trace; the same texts are then used for
    // OK.
    EXPECT_EQ(Run(typed, kDidCancel), 0);
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");

    ASSERT_EQ(Run(typed, kDidOk,
                  [](Dialog& dialog) {
                      // The fourth radio button is method 3, so the flags get 3 << 2 = 0x0C. With
                      // user input off and transparency kept, the byte becomes 0x0D.
                      SetCheck(&dialog, kDisposalRadioFirst + 3, true);
                      SetCheck(&dialog, kUserInputBox, false);
                  }),
              1);
    const PlainTextBlock& b = block();
    EXPECT_EQ(GetU16(b.gridLeft), 7);
    EXPECT_EQ(GetU16(b.gridTop), 8);
    EXPECT_EQ(GetU16(b.gridWidth), 65535);
    EXPECT_EQ(GetU16(b.gridHeight), 12);
    EXPECT_EQ(b.cellWidth, 255);
    EXPECT_EQ(b.cellHeight, 6);
    EXPECT_EQ(b.foregroundIndex, 5);
    EXPECT_EQ(b.backgroundIndex, 5);
    EXPECT_EQ(GetU16(b.control + 4), 300);
    EXPECT_EQ(b.control[kControlTransparentIndex], 9);
    EXPECT_EQ(b.control[kControlFlags], 0x0C | 0x01); // previous, no user input, transparent
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.text.data), size_t(b.text.length)), "Bye\r\n");
    const GifDocument& doc = test.document();
    // Foreground and background both name entry 5, typed as {1, 2, 3} and {4, 5, 6}, so one colour
    // has to give way.
    EXPECT_EQ(AsTriple(doc.globalColours[5]), Triple(4, 5, 6)); // the background wins
    EXPECT_EQ(AsTriple(doc.globalColours[9]), Triple(7, 8, 9));
    // The key kept for the entry has to follow the change of its colour.
    EXPECT_EQ(doc.colourKeys[9], ColourKey(7, 8, 9));

    // Undo must bring back the palette as well as the block, and Redo must change both again, so
    // whole documents are compared.
    const test::DocumentState after = test::CaptureDocument(test.document());
    ASSERT_EQ(test.slot.history.UndoCount(), 1u);
    test.slot.history.Undo(test.document());
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    test.slot.history.Redo(test.document());
    EXPECT_EQ(test::Difference(after, test::CaptureDocument(test.document())), "");
}

TEST_F(PlainTextDialogTest, TheControlAndTransparencyBoxesSwitchTheirFieldsAndBits) {
    const int transparencyFields[] = {kTransparentIndexEntry, kTransparentRedEntry,
                                      kTransparentGreenEntry, kTransparentBlueEntry};
    // The disposal radio buttons are sampled at the two ends of their range.
    const int controlFields[] = {kDelayEntry, kTransparentBox, kUserInputBox, kDisposalRadioFirst,
                                 kDisposalRadioLast};
    ASSERT_EQ(Run({}, kDidOk,
                  [&](Dialog& dialog) {
                      SetCheck(&dialog, kTransparentBox, false);
                      // Stands for the user's click, on which the dialog greys the transparency
                      // fields but not the rest of the control extension.
                      dialog.control(kTransparentBox, notify::kButtonClicked);
                      for (int id : transparencyFields) {
                          EXPECT_FALSE(ControlEnabled(&dialog, id)) << id;
                      }
                      for (int id : controlFields) {
                          EXPECT_TRUE(ControlEnabled(&dialog, id)) << id;
                      }
                  }),
              1);
    EXPECT_EQ(block().hasControl, 1);
    // The flags were 0x07; dropping transparency clears 0x01 and leaves the other two bits.
    EXPECT_EQ(block().control[kControlFlags], 0x04 | 0x02);

    // Works on the block the first run left, so transparency is already off when the control box
    // is cleared.
    ASSERT_EQ(Run({}, kDidOk,
                  [&](Dialog& dialog) {
                      SetCheck(&dialog, kControlBox, false);
                      dialog.control(kControlBox, notify::kButtonClicked);
                      for (int id : controlFields) {
                          EXPECT_FALSE(ControlEnabled(&dialog, id)) << id;
                      }
                      // Not stored without a control extension.
                      SetControlText(&dialog, kDelayEntry, "99999");
                  }),
              1);
    EXPECT_EQ(block().hasControl, 0);
    // The 99999 typed is beyond 16 bits, yet OK was accepted, because the delay is not taken over
    // without the extension. The stored 25 stays.
    EXPECT_EQ(GetU16(block().control + 4), 25);
}

TEST_F(PlainTextDialogTest, AnotherIndexTypedBringsItsOwnColourAlong) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    ASSERT_EQ(Run({}, kDidOk,
                  [](Dialog& dialog) {
                      SetControlText(&dialog, kForegroundIndexEntry, "7");
                      // On this notification the dialog loads the colour of the typed entry: 7 *
                      // 20 = 140 for red and 250 - 7 = 243 for blue.
                      dialog.control(kForegroundIndexEntry, notify::kEntryChange);
                      EXPECT_EQ(ControlText(&dialog, kForegroundRedEntry), "140");
                      EXPECT_EQ(ControlText(&dialog, kForegroundBlueEntry), "243");
                  }),
              1);
    EXPECT_EQ(block().foregroundIndex, 7);
    // The palette stays as it was: entry 7 kept its colour.
    const test::DocumentState after = test::CaptureDocument(test.document());
    EXPECT_EQ(after.header, before.header);
}

TEST_F(PlainTextDialogTest, NumbersTheirFieldsCannotHoldAreRefused) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    // Values beyond the different limits: an index and a colour part end at 255, a grid size at
    // 65535, and a negative cell height is refused too.
    for (const auto& [id, text] : std::map<int, QString>{{kForegroundIndexEntry, "300"},
                                                         {kBackgroundRedEntry, "256"},
                                                         {kGridWidthEntry, "70000"},
                                                         {kCellHeightEntry, "-2"}}) {
        bool stayedOpen = false;
        // The script presses OK first, which must be refused; the Cancel that Run sends afterwards
        // closes the dialog and gives the expected 0.
        EXPECT_EQ(Run({{id, text}}, kDidCancel,
                      [&](Dialog& dialog) {
                          dialog.command(kDidOk);
                          stayedOpen = !dialog.dismissed();
                      }),
                  0);
        EXPECT_TRUE(stayedOpen) << text.toStdString();
    }
    // One box for each of the four refused values, counted over the whole loop because the list is
    // not cleared between them.
    EXPECT_EQ(test.services.services.shownBoxes.size(), 4u);
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    EXPECT_FALSE(test.slot.history.CanUndo());
}

} // namespace
} // namespace kv
