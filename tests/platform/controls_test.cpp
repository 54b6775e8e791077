#include "colour_wheel.h"
#include "control_ids.h"
#include "controls.h"
#include "notifications.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "scroll_bar.h"
#include "value_set.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kv {
namespace {

struct Recorder : NotificationTarget {
    std::vector<int> commands;
    std::vector<std::pair<int, int>> notifications;
    struct Scroll {
        int id;
        bool vertical;
        int command;
        int position;
    };
    std::vector<Scroll> scrolls;
    void command(int id) override { commands.push_back(id); }
    void control(int id, int code) override { notifications.emplace_back(id, code); }
    void scroll(int id, bool vertical, int command, int position) override {
        scrolls.push_back({id, vertical, command, position});
    }
};

QWidget* Make(QWidget* parent, Recorder* target, ControlKind kind, int id, const char* text = "",
              bool groupStart = false) {
    ControlSpec spec;
    spec.kind = kind;
    spec.id = id;
    spec.text = QString::fromUtf8(text);
    spec.groupStart = groupStart;
    spec.rows = 2;
    spec.columns = 3;
    return CreateControl(spec, parent, target);
}

TEST(Controls, ButtonsSendCommandsOrNotificationsByKind) {
    QWidget dialog;
    Recorder target;
    auto* ok = static_cast<QPushButton*>(Make(&dialog, &target, ControlKind::PushButton, 1, "~OK"));
    auto* box = Make(&dialog, &target, ControlKind::CheckBox, 158, "Status & ~line");
    EXPECT_EQ(ok->text(), QString("&OK"));
    EXPECT_EQ(ControlText(&dialog, 158), QString("Status & ~line")); // editor form kept
    ok->click();
    static_cast<QCheckBox*>(box)->click();
    EXPECT_EQ(target.commands, (std::vector<int>{1}));
    EXPECT_EQ(target.notifications,
              (std::vector<std::pair<int, int>>{{158, notify::kButtonClicked}}));
    EXPECT_TRUE(IsChecked(&dialog, 158));
}

TEST(Controls, RadioGroupsStartWhereTheTemplateSays) {
    QWidget dialog;
    Make(&dialog, nullptr, ControlKind::RadioButton, 140, "1", true);
    Make(&dialog, nullptr, ControlKind::RadioButton, 141, "2");
    Make(&dialog, nullptr, ControlKind::RadioButton, 150, "a", true);
    Make(&dialog, nullptr, ControlKind::RadioButton, 151, "b");
    SetCheck(&dialog, 141, true);
    SetCheck(&dialog, 150, true);
    static_cast<QRadioButton*>(ControlFromId(&dialog, 140))->click();
    EXPECT_EQ(CheckedRadio(&dialog, 140, 141), 140); // the click moved the first group
    EXPECT_EQ(CheckedRadio(&dialog, 150, 151), 150); // the second group kept its choice
}

TEST(Controls, SpinButtonsKeepToTheirLimitsAndShowTextArrays) {
    QWidget dialog;
    Recorder target;
    Make(&dialog, &target, ControlKind::SpinButton, 104);
    SetSpinLimits(&dialog, 104, 2, 99);
    SetSpinValue(&dialog, 104, 150);
    EXPECT_EQ(SpinValue(&dialog, 104), 99);
    SetSpinValue(&dialog, 104, 1);
    EXPECT_EQ(SpinValue(&dialog, 104), 2);
    EXPECT_TRUE(target.notifications.empty()); // the program's own settings do not notify

    SetSpinTextArray(&dialog, 104, {"0", "1", "3", "7"});
    SetSpinValue(&dialog, 104, 2);
    EXPECT_EQ(SpinValue(&dialog, 104), 2);
    EXPECT_EQ(ControlText(&dialog, 104), QString("3"));
    SetSpinValue(&dialog, 104, 9);
    EXPECT_EQ(SpinValue(&dialog, 104), 3); // the last text
}

TEST(Controls, ListBoxesNotifyOnSelectionAndComboBoxesDoNot) {
    QWidget dialog;
    Recorder target;
    Make(&dialog, &target, ControlKind::ListBox, 173);
    Make(&dialog, &target, ControlKind::ComboBox, 170);
    for (const char* line : {"GIF", "BMP", "gif"}) {
        ListAppend(&dialog, 173, line);
        ListAppend(&dialog, 170, line);
    }
    EXPECT_EQ(ListCount(&dialog, 173), 3);
    EXPECT_EQ(ListSelection(&dialog, 170), -1); // nothing chosen yet
    EXPECT_EQ(ListSearch(&dialog, 173, "gif", true), 2);
    EXPECT_EQ(ListSearch(&dialog, 173, "gif", false), 0);

    ListSelect(&dialog, 173, 1);
    ListSelect(&dialog, 173, 1); // selecting the selected line notifies again
    ListSelect(&dialog, 170, 2);
    EXPECT_EQ(ListSelection(&dialog, 173), 1);
    EXPECT_EQ(ListSelection(&dialog, 170), 2);
    EXPECT_EQ(target.notifications, (std::vector<std::pair<int, int>>{{173, notify::kListSelect},
                                                                      {173, notify::kListSelect}}));

    ListClear(&dialog, 173);
    EXPECT_EQ(ListCount(&dialog, 173), 0);
    EXPECT_EQ(ListSelection(&dialog, 173), -1);
}

TEST(Controls, EntryFieldsCutTextAtTheirLimit) {
    QWidget dialog;
    Make(&dialog, nullptr, ControlKind::Entry, 122);
    SetEntryLimit(&dialog, 122, 5);
    SetControlText(&dialog, 122, "abcdefgh");
    EXPECT_EQ(ControlText(&dialog, 122), QString("abcde"));
    EXPECT_EQ(ControlText(&dialog, 999), QString()); // unknown id: empty, no crash
}

TEST(Controls, ValueSetReportsTheCellChosenWithThePointer) {
    QWidget dialog;
    Recorder target;
    auto* set = static_cast<ValueSet*>(Make(&dialog, &target, ControlKind::ValueSet, 452));
    set->resize(30, 20); // 3 columns, 2 rows of 10 x 10
    SetValueSetText(&dialog, 452, 2, 3, "z");
    EXPECT_EQ(set->itemText(2, 3), QString("z"));
    test::Click(set, QPoint(25, 15));
    EXPECT_EQ(set->selectedRow(), 2);
    EXPECT_EQ(set->selectedColumn(), 3);
    test::Click(set, QPoint(5, 5), true);
    EXPECT_EQ(set->selectedRow(), 1);
    EXPECT_EQ(set->selectedColumn(), 1);
    ASSERT_FALSE(target.notifications.empty());
    EXPECT_EQ(target.notifications.front(), std::make_pair(452, notify::kValueSetSelect));
    EXPECT_EQ(target.notifications.back(), std::make_pair(452, notify::kValueSetEnter));
}

TEST(Controls, ScrollBarsReportCommandsAndWaitForTheOwnerToMove) {
    QWidget window;
    Recorder target;
    auto* bar = static_cast<ScrollBar*>(Make(&window, &target, ControlKind::ScrollBar, 7));
    bar->setScrollBar(10, 0, 50);
    bar->setThumbSize(10, 60);
    const struct {
        QAbstractSlider::SliderAction action;
        int command;
    } cases[] = {
        {QAbstractSlider::SliderSingleStepSub, scroll::kLineUp},
        {QAbstractSlider::SliderSingleStepAdd, scroll::kLineDown},
        {QAbstractSlider::SliderPageStepSub, scroll::kPageUp},
        {QAbstractSlider::SliderPageStepAdd, scroll::kPageDown},
    };
    for (const auto& c : cases) {
        target.scrolls.clear();
        bar->triggerAction(c.action);
        ASSERT_EQ(target.scrolls.size(), 1u);
        EXPECT_EQ(target.scrolls[0].id, 7);
        EXPECT_TRUE(target.scrolls[0].vertical);
        EXPECT_EQ(target.scrolls[0].command, c.command);
        EXPECT_EQ(bar->value(), 10); // the bar stays until its owner moves it
    }
}

TEST(Controls, ColourWheelPicksHueAndSaturationAtTheValueOfTheCurrentColour) {
    QWidget dialog;
    Recorder target;
    auto* wheel = static_cast<ColourWheel*>(Make(&dialog, &target, ControlKind::ColourWheel, 600));
    wheel->resize(241, 200); // a wheel 200 across, the value bar on the right
    wheel->setColour(0xFFFFFF);
    EXPECT_TRUE(target.notifications.empty()); // the program's own setting

    const auto near = [](Rgb24 colour, int red, int green, int blue) {
        return std::abs(static_cast<int>(colour >> 16) - red) <= 8 &&
               std::abs(static_cast<int>((colour >> 8) & 0xFF) - green) <= 8 &&
               std::abs(static_cast<int>(colour & 0xFF) - blue) <= 8;
    };
    Rgb24 picked = 0;
    ASSERT_TRUE(wheel->colourAt(QPoint(100, 100), picked)); // the centre: no saturation
    EXPECT_TRUE(near(picked, 255, 255, 255)) << std::hex << picked;
    ASSERT_TRUE(wheel->colourAt(QPoint(199, 100), picked)); // the right edge: red
    EXPECT_TRUE(near(picked, 255, 0, 0)) << std::hex << picked;
    ASSERT_TRUE(wheel->colourAt(QPoint(100, 1), picked)); // the top: a quarter turn on
    EXPECT_TRUE(near(picked, 128, 255, 0)) << std::hex << picked;
    EXPECT_FALSE(wheel->colourAt(QPoint(2, 2), picked)); // a corner outside the wheel

    test::Click(wheel, QPoint(199, 100));
    EXPECT_TRUE(near(wheel->colour(), 255, 0, 0));
    EXPECT_EQ(target.notifications,
              (std::vector<std::pair<int, int>>{{600, notify::kColourWheelChanged}}));
    ASSERT_TRUE(wheel->colourAt(QPoint(230, 199), picked)); // the bottom of the value bar
    EXPECT_EQ(picked, 0x000000u);
}

} // namespace
} // namespace kv
