/*
 * Builds small dialog templates by hand, opens them through the runtime and checks the resulting
 * Qt widgets. Most tests call CreateDialog with a procedure, then inspect geometry or play clicks
 * and keys; the procedure's init has run by the time CreateDialog returns. A command travels from
 * the button or key to the procedure, which ends the dialog with a result. The last test uses
 * RunDialog instead, where an installed script takes the place of the user and must be removed
 * again afterwards.
 */
#include "control_ids.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "fake_catalogue.h"
#include "layout_char_widths.h"
#include "notifications.h"
#include "qt_input.h"
#include "qt_test_application.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

DialogItem Item(DialogClass windowClass, uint32_t style, int id, const char* text, int x, int y,
                int cx, int cy) {
    DialogItem item;
    item.windowClass = windowClass;
    item.style = style;
    item.id = id;
    item.text = text;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// The value holds three bytes with blue first, so (255, 255, 200) is stored as 200, 255, 255.
PresParam Colour(uint32_t id, uint8_t red, uint8_t green, uint8_t blue) {
    return PresParam{id, {blue, green, red}};
}

// The value is the text's bytes plus a closing zero that counts as part of it. The point size
// stands before the dot: "10.DejaVu Sans" gives a 10 point font.
PresParam Font(const char* nameSize) {
    PresParam param{pres_param::kFontNameSize, {}};
    for (const char* c = nameSize; *c != '\0'; ++c) {
        param.value.push_back(static_cast<uint8_t>(*c));
    }
    param.value.push_back(0);
    return param;
}

// A grid-steps dialog as the layout makes it: a text and a spin button on one
// row, OK and Cancel below; frame 100 x 50 units with 8 for the title bar.
DialogTemplate SmallTemplate(uint32_t frameFlags = 0x3) {
    using namespace dialog_style;
    DialogTemplate t;
    DialogItem frame = Item(DialogClass::Frame, kVisible, 214, "Grid ~steps", 0, 0, 100, 50);
    // Four bytes, lowest first, of which only the lower two are filled from frameFlags: 0x3
    // becomes 3, 0, 0, 0.
    frame.controlData = {static_cast<uint8_t>(frameFlags & 0xFF),
                         static_cast<uint8_t>((frameFlags >> 8) & 0xFF), 0, 0};
    frame.presParams = {Font("10.DejaVu Sans"),
                        Colour(pres_param::kBackgroundColour, 255, 255, 200),
                        Colour(pres_param::kForegroundColour, 0, 0, 0)};
    // The frame has to be the first item; the controls follow it.
    t.items.push_back(frame);
    t.items.push_back(
        Item(DialogClass::Static, kVisible | kStaticText, -1, "Across", 4, 26, 40, 8));
    t.items.push_back(Item(DialogClass::SpinButton, kVisible | kTabStop | kGroup | 0x111, 104, "",
                           48, 28, 20, 10));
    t.items.push_back(Item(DialogClass::Button, kVisible | kTabStop | kGroup | kAutoCheckBox, 152,
                           "~Loop", 4, 14, 40, 10));
    t.items.push_back(
        Item(DialogClass::Button, kVisible | kTabStop | kGroup, 1, "~OK", 4, 0, 30, 10));
    t.items.push_back(
        Item(DialogClass::Button, kVisible | kTabStop | kGroup, 2, "Cancel", 38, 0, 30, 10));
    return t;
}

// Notes what the runtime reports. OK ends the dialog with the spin button's value, so a test can
// tell it from the base class, which ends it with the command id.
struct RecordingProcedure : DialogProcedure {
    bool controlsExistedAtInit = false;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> notifications;
    void init(Dialog& dialog) override {
        // True only if the spin button was already created when init was called.
        controlsExistedAtInit = dialog.item(104) != nullptr;
        // The tests later set 12 and 40, which also lie within these limits.
        SetSpinLimits(&dialog, 104, 2, 99);
        SetSpinValue(&dialog, 104, 8);
    }
    void command(Dialog& dialog, int id) override {
        commands.push_back(id);
        if (id == kDidOk) {
            dialog.dismiss(SpinValue(&dialog, 104));
        } else {
            // Commands other than OK are recorded first and then get the default handling, which
            // closes the dialog.
            DialogProcedure::command(dialog, id);
        }
    }
    void control(Dialog&, int id, int notification) override {
        notifications.emplace_back(id, notification);
    }
};

TEST(DialogRuntime, PlacesItemsInPixelsCountedFromTheBottom) {
    test::FakeCatalogue catalogue;
    RecordingProcedure procedure;
    auto dialog = CreateDialog(SmallTemplate(), nullptr, procedure);
    const DialogUnits& u = dialog->units();
    // The units must come from the dialog's own font, not from the application's.
    EXPECT_EQ(u.charWidth, DialogUnits::FromFont(dialog->font()).charWidth);
    EXPECT_EQ(dialog->font().pointSize(), 10); // the template's font

    // The client is the frame less the title bar's 8 units.
    EXPECT_EQ(dialog->width(), u.toPixelsX(100));
    EXPECT_EQ(dialog->height(), u.toPixelsY(42));
    // Template y counts up from the bottom and Qt's down from the top, so a control's Qt top is h
    // less the pixels of y + cy: 28 + 10 = 38 for the spin button. Sizes are differences of
    // converted edges, not converted sizes, so rounding cannot shift the far edge.
    const int h = dialog->height();
    // OK lies on the bottom edge; the spin button's top is 38 units up.
    EXPECT_EQ(dialog->item(1)->geometry(),
              QRect(u.toPixelsX(4), h - u.toPixelsY(10), u.toPixelsX(34) - u.toPixelsX(4),
                    u.toPixelsY(10)));
    EXPECT_EQ(dialog->item(2)->geometry().left(), u.toPixelsX(38));
    EXPECT_EQ(dialog->item(104)->geometry(),
              QRect(u.toPixelsX(48), h - u.toPixelsY(38), u.toPixelsX(68) - u.toPixelsX(48),
                    u.toPixelsY(38) - u.toPixelsY(28)));
    // QRect::bottom() is the last row inside the rectangle, hence h - 1 for a button flush with
    // the lower edge.
    EXPECT_EQ(dialog->item(2)->geometry().bottom(), h - 1);
    // The tilde marks the mnemonic: the title drops it, while a button turns it into Qt's
    // ampersand.
    EXPECT_EQ(dialog->windowTitle(), QString("Grid steps"));
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(255, 255, 200));
    EXPECT_EQ(static_cast<QPushButton*>(dialog->item(1))->text(), QString("&OK"));
}

TEST(DialogRuntime, CheckBoxesSizedByTheEstimateShowTheirWholeText) {
    // The layout gives a check box 4 x (estimated columns + 2) units; in the
    // real dialog font that must hold the box and the whole text.
    using namespace dialog_style;
    test::FakeCatalogue catalogue;
    // The escapes are UTF-8 bytes. A hex escape runs on through every hex digit, so a letter from
    // a to f right after one would need a split literal.
    const char* texts[] = {"~Status line", "~Magnifier",          "Frame ~range",
                           "~Hint window", "Ligne d'\xC3\xA9tat", "Fen\xC3\xAAtre d'aide"};
    for (const char* size : {"9.DejaVu Sans", "12.DejaVu Sans"}) {
        DialogTemplate t;
        DialogItem frame = Item(DialogClass::Frame, kVisible, 212, "", 0, 0, 200, 100);
        frame.controlData = {3, 0, 0, 0};
        frame.presParams = {Font(size)};
        t.items.push_back(frame);
        // Ids run on from 300 in the order of texts, so id - 300 finds the text again for the
        // failure message.
        int id = 300;
        for (const char* text : texts) {
            // A text of 10 columns, for example, gets 4 x 12 = 48 units.
            const int cx = 4 * (TextColumns(text) + 2);
            t.items.push_back(
                Item(DialogClass::Button, kVisible | kAutoCheckBox, id++, text, 4, 4, cx, 10));
        }
        RecordingProcedure procedure;
        auto dialog = CreateDialog(t, nullptr, procedure);
        for (int i = 300; i < id; ++i) {
            auto* box = qobject_cast<QCheckBox*>(dialog->item(i));
            ASSERT_NE(box, nullptr);
            // For a check box the size hint covers the indicator, the gap and the text in the
            // current font.
            EXPECT_GE(box->width(), box->sizeHint().width()) << size << " " << texts[i - 300];
        }
    }
}

TEST(DialogRuntime, AWindowPlacedByTheProcedureGrowsTheDialogUpwardsAndSideways) {
    test::FakeCatalogue catalogue;
    DialogProcedure procedure;
    auto dialog = CreateDialog(SmallTemplate(), nullptr, procedure);
    const QRect okBefore = dialog->item(1)->geometry();
    const int heightBefore = dialog->height();
    auto* wheel = new QWidget;
    // The rectangle is in pixels from the bottom left: x, y, width, height. It reaches 290 + 500 =
    // 790 across and 80 + 300 = 380 up, and the dialog must grow to hold both.
    dialog->placeWindow(wheel, PmRect{290, 80, 500, 300});
    EXPECT_EQ(dialog->width(), 790);
    EXPECT_EQ(dialog->height(), std::max(heightBefore, 380));
    EXPECT_EQ(wheel->geometry(), QRect(290, dialog->height() - 380, 500, 300));
    // OK keeps its place at the bottom edge.
    EXPECT_EQ(dialog->height() - dialog->item(1)->geometry().bottom(),
              heightBefore - okBefore.bottom());
}

TEST(DialogRuntime, WithoutTitleBarTheFrameKeepsItsWholeHeight) {
    test::FakeCatalogue catalogue;
    DialogProcedure procedure;
    auto dialog = CreateDialog(SmallTemplate(0), nullptr, procedure);
    // With no frame flags nothing is taken off for a title: 50 units instead of 42.
    EXPECT_EQ(dialog->height(), dialog->units().toPixelsY(50));
}

TEST(DialogRuntime, ProcedureSeesInitCommandsAndNotifications) {
    test::FakeCatalogue catalogue;
    RecordingProcedure procedure;
    auto dialog = CreateDialog(SmallTemplate(), nullptr, procedure);
    EXPECT_TRUE(procedure.controlsExistedAtInit);
    EXPECT_EQ(SpinValue(dialog.get(), 104), 8);

    static_cast<QCheckBox*>(dialog->item(152))->click();
    // The list must match exactly, so setting the spin value in init may not have been recorded as
    // a notification.
    EXPECT_EQ(procedure.notifications,
              (std::vector<std::pair<int, int>>{{152, notify::kButtonClicked}}));

    // Differs from the 8 set in init, so the result proves that OK reads the current value.
    SetSpinValue(dialog.get(), 104, 12);
    static_cast<QPushButton*>(dialog->item(1))->click();
    EXPECT_TRUE(dialog->dismissed());
    EXPECT_EQ(dialog->dismissResult(), 12);
    EXPECT_EQ(dialog->process(), 12); // already ended: the loop does not run
}

TEST(DialogRuntime, EscapeIsCancelAndTheDefaultEndsWithTheCommandId) {
    test::FakeCatalogue catalogue;
    RecordingProcedure procedure;
    auto dialog = CreateDialog(SmallTemplate(), nullptr, procedure);
    // Escape reaches the procedure as an ordinary command, and the base class then ends the dialog
    // with that command's id.
    test::PressKey(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(procedure.commands, (std::vector<int>{kDidCancel}));
    EXPECT_EQ(dialog->dismissResult(), kDidCancel);
}

TEST(DialogRuntime, AScriptPlaysTheUserInsteadOfTheModalLoop) {
    test::FakeCatalogue catalogue;
    RecordingProcedure procedure;
    // RunDialog hands the created dialog to the script; the click on OK dismisses it with 40.
    SetDialogScript([](Dialog& dialog) {
        SetSpinValue(&dialog, 104, 40);
        static_cast<QPushButton*>(dialog.item(1))->click();
    });
    EXPECT_EQ(RunDialog(SmallTemplate(), nullptr, procedure), 40);
    SetDialogScript([](Dialog&) {}); // the user does nothing: cancelled
    EXPECT_EQ(RunDialog(SmallTemplate(), nullptr, procedure), kDidCancel);
    // The script is kept outside the dialogs and would otherwise play the user in later tests too.
    SetDialogScript(nullptr);
}

} // namespace
} // namespace kv
