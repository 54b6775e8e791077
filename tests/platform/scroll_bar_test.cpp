/*
 * Triggers slider actions on a scroll bar and checks that each reaches the target as one scroll
 * command with the bar's id and direction, while the bar's own value stays put.
 */
#include "control_recorder.h"
#include "notifications.h"
#include "qt_test_application.h"
#include "scroll_bar.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ControlRecorder;
using test::MakeControl;

TEST(ScrollBar, ReportsCommandsAndWaitForTheOwnerToMove) {
    QWidget window;
    ControlRecorder target;
    auto* bar = static_cast<ScrollBar*>(MakeControl(&window, &target, ControlKind::ScrollBar, 7));
    // Position 10 in a range of 0 to 50 leaves room both ways, so a bar that moved by itself would
    // show it.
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
        // Cleared for each case, so the size check below counts the reports of one action.
        target.scrolls.clear();
        bar->triggerAction(c.action);
        ASSERT_EQ(target.scrolls.size(), 1u);
        EXPECT_EQ(target.scrolls[0].id, 7);
        EXPECT_TRUE(target.scrolls[0].vertical);
        EXPECT_EQ(target.scrolls[0].command, c.command);
        EXPECT_EQ(bar->value(), 10); // the bar stays until its owner moves it
    }
}

} // namespace
} // namespace kv
