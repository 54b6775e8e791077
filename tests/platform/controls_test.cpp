/*
 * Checks the helpers that set and read controls by id: spin button limits and text arrays, the
 * length limit of entry fields, and text colours. Each test builds its own dialog, so the ids need
 * to be unique within one test only.
 */
#include "control_recorder.h"
#include "controls.h"
#include "qt_test_application.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ControlRecorder;
using test::MakeControl;

TEST(Controls, SpinButtonsKeepToTheirLimitsAndShowTextArrays) {
    QWidget dialog;
    ControlRecorder target;
    MakeControl(&dialog, &target, ControlKind::SpinButton, 104);
    SetSpinLimits(&dialog, 104, 2, 99);
    SetSpinValue(&dialog, 104, 150);
    EXPECT_EQ(SpinValue(&dialog, 104), 99);
    SetSpinValue(&dialog, 104, 1);
    EXPECT_EQ(SpinValue(&dialog, 104), 2);
    EXPECT_TRUE(target.notifications.empty()); // the program's own settings do not notify

    // With a text array the value becomes an index into the texts, and the earlier limits 2 to 99
    // no longer apply. Four texts give 0 to 3, so value 2 shows "3" and 9 is cut to 3.
    SetSpinTextArray(&dialog, 104, {"0", "1", "3", "7"});
    SetSpinValue(&dialog, 104, 2);
    EXPECT_EQ(SpinValue(&dialog, 104), 2);
    EXPECT_EQ(ControlText(&dialog, 104), QString("3"));
    SetSpinValue(&dialog, 104, 9);
    EXPECT_EQ(SpinValue(&dialog, 104), 3); // the last text
}

TEST(Controls, EntryFieldsCutTextAtTheirLimit) {
    QWidget dialog;
    MakeControl(&dialog, nullptr, ControlKind::Entry, 122);
    SetEntryLimit(&dialog, 122, 5);
    SetControlText(&dialog, 122, "abcdefgh");
    EXPECT_EQ(ControlText(&dialog, 122), QString("abcde"));
    EXPECT_EQ(ControlText(&dialog, 999), QString()); // unknown id: empty, no crash
}

TEST(Controls, ATextColourLeavesDisabledControlsGreyed) {
    QWidget dialog;
    QWidget* box = MakeControl(&dialog, nullptr, ControlKind::CheckBox, 151);
    // Read before the colour is set, as the later comparison needs the untouched value.
    const QColor greyed = box->palette().color(QPalette::Disabled, QPalette::WindowText);
    SetForegroundColour(box, 0x102030);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::WindowText), greyed);
    // If the greyed colour happened to equal the new one, the check above would prove nothing.
    EXPECT_NE(greyed, QColor(0x10, 0x20, 0x30));
}

} // namespace
} // namespace kv
