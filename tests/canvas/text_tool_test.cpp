// The text tool: the font asked for on first use, the text measured into a
// box in move mode, and the text stamped into the frame through the history.

#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fake_catalogue.h"
#include "installed_font.h"
#include "qt_test_application.h"
#include "scripted_system_services.h"
#include "test_slot.h"
#include "text_dialog.h"
#include "text_rendering.h"
#include "text_tool.h"
#include "tivala_messages.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PixelSet;

// Plays the text dialog: types text and presses OK.
DialogScript TypeAndConfirm(const QString& text, int* shown = nullptr) {
    // The script holds its own copy of the text but only the address of the counter, so the
    // counter must outlive every dialog the script plays.
    return [text, shown](Dialog& dialog) {
        if (shown != nullptr)
            ++*shown;
        // The text has to be in the entry before the click, because the click confirms the dialog
        // with what it holds at that moment.
        SetControlText(&dialog, text_dialog::kTextEntry, text);
        static_cast<QAbstractButton*>(dialog.item(kDidOk))->click();
    };
}

// Each test gets a fresh slot, scripted system dialogs and a fake catalogue, whose texts read
// "message N". The text dialog itself is real and is operated by the script set with
// SetDialogScript.
class TextToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        family_ = test::InstalledFontFamily();
        // Glyph sizes come from a real font. A fatal failure here skips the test body, though
        // TearDown still runs.
        ASSERT_FALSE(family_.isEmpty()) << "no font installed";
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    }
    void TearDown() override {
        // A script may refer to local variables of the test body, which are gone by now, so it is
        // dropped before anything else can run it.
        SetDialogScript(nullptr);
        ReleaseTextBuffer(doc_.slot);
    }

    // A font chosen for the slot as the font dialog would.
    void ChooseInstalledFont(int points) {
        // The scripted font dialog answers from this queue; with nothing queued it counts as
        // cancelled. A test therefore queues one choice for each font dialog that should succeed.
        scripted_.services.fonts.push_back(FontChoice{family_, points});
        ASSERT_TRUE(ChooseFont(nullptr, doc_.slot));
    }

    test::FakeCatalogue catalogue_;
    ScopedScriptedServices scripted_;
    // Members are built in the order written, and slot_ is a reference into doc_, so doc_ has to
    // stay above it.
    test::TestSlot doc_{60, 40};
    DocumentSlot& slot_ = doc_.slot;
    QString family_;
};

TEST_F(TextToolTest, FirstUseAsksForTheFontBeforeTheTextLaterUsesDoNot) {
    int textDialogs = 0;
    size_t fontDialogsBeforeText = 0;
    SetDialogScript([&](Dialog& dialog) {
        // The number of font requests is sampled while the text dialog is open, which proves the
        // order of the two dialogs and not just that both appeared.
        fontDialogsBeforeText = scripted_.services.fontRequests.size();
        TypeAndConfirm("Hi", &textDialogs)(dialog);
    });

    // Cancelling the font dialog ends the tool before the text dialog.
    EXPECT_FALSE(StartTextTool(nullptr, slot_, 5, 6));
    EXPECT_EQ(textDialogs, 0);
    EXPECT_EQ(slot_.trackState, 0u);
    EXPECT_EQ(doc_.state->hintNumber, 48);

    scripted_.services.fonts.push_back(FontChoice{family_, 12, true});
    EXPECT_TRUE(StartTextTool(nullptr, slot_, 5, 6));
    // Two requests: the cancelled one and the one just answered. The cancelled attempt left no
    // font behind, so the tool had to ask again.
    EXPECT_EQ(fontDialogsBeforeText, 2u);
    for (const QString& title : scripted_.services.fontDialogTitles) {
        EXPECT_EQ(title, QString("message %1").arg(MSG_TEXT_FONT_TITLE)); // what it is for
    }
    EXPECT_EQ(QString::fromUtf8(slot_.fontFamily), family_);
    EXPECT_EQ(slot_.pointSize, 12);
    EXPECT_EQ(slot_.fontType, uint32_t(kFontBold));
    const QFont font = TextToolFont(family_, 12, kFontBold);
    EXPECT_EQ(slot_.fontAttrs.maxBaselineExtent, QFontMetrics(font).height());

    // No further font is queued, so a third font dialog would be cancelled and make this call
    // fail.
    EXPECT_TRUE(StartTextTool(nullptr, slot_, 5, 6));
    EXPECT_EQ(textDialogs, 2);
    EXPECT_EQ(scripted_.services.fontRequests.size(), 2u); // no third font dialog
}

TEST_F(TextToolTest, MeasuringPutsABoxOfTheTextsSizeInMoveMode) {
    ChooseInstalledFont(20);
    SetDialogScript(TypeAndConfirm("Text"));
    ASSERT_TRUE(StartTextTool(nullptr, slot_, 7, 3));
    const QFontMetrics metrics(TextToolFont(family_, 20, 0));
    EXPECT_EQ(slot_.textWidth, metrics.horizontalAdvance("Text"));
    // The box is one descent taller than the font's own height.
    EXPECT_EQ(slot_.textHeight, metrics.height() + metrics.descent());
    EXPECT_EQ(slot_.extentX, slot_.textWidth);
    EXPECT_EQ(slot_.extentY, slot_.textHeight);
    EXPECT_EQ(slot_.anchorX, 7);
    // The cursor goes to the middle of the box, with halves rounded down: a text 41 wide anchored
    // at 7 puts it at 7 + 20 = 27.
    EXPECT_EQ(slot_.cursorX, 7 + slot_.textWidth / 2);
    EXPECT_EQ(slot_.cursorY, 3 + slot_.textHeight / 2);
    EXPECT_EQ(slot_.trackState, 0x26u);
    EXPECT_NE(slot_.flags & kRepaintPending, 0u);
}

TEST_F(TextToolTest, FontThatIsNotInstalledIsReportedAndNothingIsPlaced) {
    scripted_.services.fonts.push_back(FontChoice{"No Such Face Anywhere", 12});
    // Choosing the font succeeds even for an unknown family. The error shows only when the tool
    // needs the font to measure the text.
    ASSERT_TRUE(ChooseFont(nullptr, slot_));
    SetDialogScript(TypeAndConfirm("Hi"));
    EXPECT_FALSE(StartTextTool(nullptr, slot_, 1, 1));
    EXPECT_EQ(slot_.trackState, 0u);
    ASSERT_EQ(scripted_.services.shownBoxes.size(), 1u);
    EXPECT_EQ(scripted_.services.shownBoxes[0].text, "message 87"); // error 13
}

TEST_F(TextToolTest, TheDesktopsOwnFontIsAcceptedThoughItsNameIsGeneric) {
    // The font dialog starts on it; pressing OK there must lead to a text.
    const QFont desktopFont = QGuiApplication::font();
    // The application font is made the generic name first, so the family chosen below is the
    // desktop's own and not merely an unknown one.
    QGuiApplication::setFont(QFont(QStringLiteral("Sans Serif"), 12));
    scripted_.services.fonts.push_back(FontChoice{"Sans Serif", 12});
    ASSERT_TRUE(ChooseFont(nullptr, slot_));
    SetDialogScript(TypeAndConfirm("Hi"));
    EXPECT_TRUE(StartTextTool(nullptr, slot_, 1, 1));
    EXPECT_TRUE(scripted_.services.shownBoxes.empty());
    // The application font is shared by the whole process, so the saved one is put back for the
    // tests that follow.
    QGuiApplication::setFont(desktopFont);
}

TEST_F(TextToolTest, CancelAndEmptyTextPlaceNothing) {
    ChooseInstalledFont(12);
    SetDialogScript([](Dialog&) {}); // left open: cancelled
    EXPECT_FALSE(StartTextTool(nullptr, slot_, 1, 1));
    // Here OK is pressed on an empty entry, a different path from the cancel above with the same
    // result: no box and no tracking.
    SetDialogScript(TypeAndConfirm(""));
    EXPECT_FALSE(StartTextTool(nullptr, slot_, 1, 1));
    EXPECT_EQ(slot_.trackState, 0u);
}

TEST_F(TextToolTest, StampPaintsTheGlyphsOnTheBaselineAndScalesThemByBlocks) {
    ChooseInstalledFont(9);
    SetDialogScript(TypeAndConfirm("H"));
    ASSERT_TRUE(StartTextTool(nullptr, slot_, 2, 1));
    const int tw = slot_.textWidth;
    const int th = slot_.textHeight;
    // The cells are one byte each, row after row, and any value but zero is ink. The expected
    // pixels below are worked out from them, so the test holds for whatever font is installed.
    const std::vector<uint8_t> cells = RenderTextCells(TextToolFont(family_, 9, 0), "H", tw, th);
    ASSERT_EQ(cells.size(), size_t(tw * th));
    // "H" stands on the baseline: nothing under it, ink on it.
    const int descent = QFontMetrics(TextToolFont(family_, 9, 0)).descent();
    auto inkOnRow = [&](int row) {
        return std::any_of(cells.begin() + row * tw, cells.begin() + (row + 1) * tw,
                           [](uint8_t cell) { return cell != 0; });
    };
    // Rows count upwards from the bottom of the box. With a descent of 2, rows 0 and 1 lie under
    // the baseline and stay empty, and row 2 is the first with ink.
    for (int row = 0; row < descent; ++row)
        EXPECT_FALSE(inkOnRow(row)) << row;
    EXPECT_TRUE(inkOnRow(descent));

    // Natural size: each ink cell (but the top row) becomes one pixel.
    slot_.drawColour = 7;
    PixelSet natural;
    // Row 0 lands on the anchor's y without being turned over, so cell (column, row) becomes pixel
    // (2 + column, 1 + row). The last row, the top one, is left out because the stamp does not
    // paint it.
    for (int row = 0; row + 1 < th; ++row)
        for (int column = 0; column < tw; ++column)
            if (cells[size_t(row * tw + column)] != 0)
                natural.insert({2 + column, 1 + row});
    // The extent still equals the measured text size from StartTextTool, which gives a scale of
    // one.
    ASSERT_EQ(StampText(slot_), 0);
    EXPECT_EQ(doc_.canvas.PixelsOf(0, 7), natural);
    EXPECT_EQ(doc_.host.changes, 1);

    // Undo takes it back; a box twice the size paints 2 x 2 blocks.
    slot_.history.Undo(*slot_.document);
    EXPECT_TRUE(doc_.canvas.PixelsOf(0, 7).empty());
    // Only the extent changes; the text and its measured size are still in the slot, so it can be
    // stamped again without another dialog.
    slot_.extentX = 2 * tw;
    slot_.extentY = 2 * th;
    ASSERT_EQ(StampText(slot_), 0);
    PixelSet doubled;
    // Offsets from the anchor (2, 1) are doubled, and each pixel becomes a block: (3, 2) is offset
    // (1, 1), so it fills x 4 to 5 and y 3 to 4.
    for (const auto& [column, row] : natural)
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                doubled.insert({2 + 2 * (column - 2) + dx, 1 + 2 * (row - 1) + dy});
    EXPECT_EQ(doc_.canvas.PixelsOf(0, 7), doubled);
    slot_.history.Undo(*slot_.document);
    EXPECT_TRUE(doc_.canvas.PixelsOf(0, 7).empty());
}

} // namespace
} // namespace kv
