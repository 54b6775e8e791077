/*
 * Clicks cells of a value set and checks the row and column it then reports, and the notifications
 * its owner receives.
 */
#include "control_recorder.h"
#include "controls.h"
#include "notifications.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "value_set.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ControlRecorder;
using test::MakeControl;

TEST(ValueSet, ReportsTheCellChosenWithThePointer) {
    QWidget dialog;
    ControlRecorder target;
    auto* set = static_cast<ValueSet*>(MakeControl(&dialog, &target, ControlKind::ValueSet, 452));
    set->resize(30, 20); // 3 columns, 2 rows of 10 x 10
    SetValueSetText(&dialog, 452, 2, 3, "z");
    EXPECT_EQ(set->itemText(2, 3), QString("z"));
    // With 10 x 10 cells, (25, 15) lies in the third column and second row; cells count from 1.
    test::Click(set, QPoint(25, 15));
    EXPECT_EQ(set->selectedRow(), 2);
    EXPECT_EQ(set->selectedColumn(), 3);
    test::Click(set, QPoint(5, 5), true);
    EXPECT_EQ(set->selectedRow(), 1);
    EXPECT_EQ(set->selectedColumn(), 1);
    ASSERT_FALSE(target.notifications.empty());
    // The first click's select stays at the front; the last click, made with true, ends in an
    // enter.
    EXPECT_EQ(target.notifications.front(), std::make_pair(452, notify::kValueSetSelect));
    EXPECT_EQ(target.notifications.back(), std::make_pair(452, notify::kValueSetEnter));
}

} // namespace
} // namespace kv
