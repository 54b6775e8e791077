/*
 * Creates controls through MakeControl on a plain dialog and checks what they report and how the
 * helper functions reach them by id. A ControlRecorder given at creation collects commands and
 * notifications, which the tests compare as whole lists, so a surplus report fails as well as a
 * missing one. The radio button test passes no target and looks at the check states alone.
 */
#include "control_factory.h"
#include "control_ids.h"
#include "control_recorder.h"
#include "controls.h"
#include "notifications.h"
#include "qt_test_application.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::ControlRecorder;
using test::MakeControl;

// The push button reports its id as a command, the check box an id and code pair as a
// notification. Each list must hold one entry, so neither control may report both ways.
TEST(ControlFactory, ButtonsSendCommandsOrNotificationsByKind) {
    QWidget dialog;
    ControlRecorder target;
    auto* ok =
        static_cast<QPushButton*>(MakeControl(&dialog, &target, ControlKind::PushButton, 1, "~OK"));
    auto* box = MakeControl(&dialog, &target, ControlKind::CheckBox, 158, "Status & ~line");
    EXPECT_EQ(ok->text(), QString("&OK"));
    EXPECT_EQ(ControlText(&dialog, 158), QString("Status & ~line")); // editor form kept
    ok->click();
    static_cast<QCheckBox*>(box)->click();
    EXPECT_EQ(target.commands, (std::vector<int>{1}));
    EXPECT_EQ(target.notifications,
              (std::vector<std::pair<int, int>>{{158, notify::kButtonClicked}}));
    EXPECT_TRUE(IsChecked(&dialog, 158));
}

// The last argument, true for 140 and 150, starts a new group; the buttons created after it join
// that group. All four share one parent, where Qt's own exclusion would treat them as a single
// group and checking 150 would clear 141.
TEST(ControlFactory, RadioGroupsStartWhereTheTemplateSays) {
    QWidget dialog;
    MakeControl(&dialog, nullptr, ControlKind::RadioButton, 140, "1", true);
    MakeControl(&dialog, nullptr, ControlKind::RadioButton, 141, "2");
    MakeControl(&dialog, nullptr, ControlKind::RadioButton, 150, "a", true);
    MakeControl(&dialog, nullptr, ControlKind::RadioButton, 151, "b");
    SetCheck(&dialog, 141, true);
    SetCheck(&dialog, 150, true);
    static_cast<QRadioButton*>(ControlFromId(&dialog, 140))->click();
    EXPECT_EQ(CheckedRadio(&dialog, 140, 141), 140); // the click moved the first group
    EXPECT_EQ(CheckedRadio(&dialog, 150, 151), 150); // the second group kept its choice
}

TEST(ControlFactory, ListBoxesNotifyOnSelectionAndComboBoxesDoNot) {
    QWidget dialog;
    ControlRecorder target;
    MakeControl(&dialog, &target, ControlKind::ListBox, 173);
    MakeControl(&dialog, &target, ControlKind::ComboBox, 170);
    for (const char* line : {"GIF", "BMP", "gif"}) {
        ListAppend(&dialog, 173, line);
        ListAppend(&dialog, 170, line);
    }
    EXPECT_EQ(ListCount(&dialog, 173), 3);
    EXPECT_EQ(ListSelection(&dialog, 170), -1); // nothing chosen yet
    // The lines are GIF, BMP, gif at 0, 1, 2. With case respected the search passes over GIF and
    // finds 2; without it the search stops at 0.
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

} // namespace
} // namespace kv
