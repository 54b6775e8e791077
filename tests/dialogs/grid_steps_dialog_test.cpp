/*
 * Checks that the grid steps dialog opens with the slot's two steps, stores new ones on OK and
 * leaves them alone on Cancel, with values outside 2 to 99 pulled to the nearer limit.
 */
#include "controls.h"
#include "dialog_test_slot.h"
#include "grid_steps_dialog.h"
#include "qt_test_application.h"

#include <QSpinBox>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace grid_steps_dialog;

TEST(GridStepsDialog, OkStoresTheStepsWithinTwoToNinetyNine) {
    test::DialogTestSlot test(DocumentPtr(NewDocument("grid.gif")));
    test.slot.gridStepX = 8;
    test.slot.gridStepY = 16;
    const struct {
        int typedX, typedY;
        int button;
        int32_t stepX, stepY;
    } cases[] = {
        {5, 40, kDidCancel, 8, 16},
        {5, 40, kDidOk, 5, 40},
        {1, 100, kDidOk, 2, 99}, // the spin buttons refuse what lies beyond
    };
    // The rows share one slot, so their order counts: the cancelled row keeps 8 and 16, the next
    // opens with those and stores 5 and 40, and the last opens with 5 and 40 and turns 1 and 100
    // into 2 and 99.
    for (const auto& c : cases) {
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            EXPECT_EQ(SpinValue(&dialog, kStepXSpin), test.slot.gridStepX);
            EXPECT_EQ(SpinValue(&dialog, kStepYSpin), test.slot.gridStepY);
            static_cast<QSpinBox*>(dialog.item(kStepXSpin))->setValue(c.typedX);
            static_cast<QSpinBox*>(dialog.item(kStepYSpin))->setValue(c.typedY);
            dialog.command(c.button);
        });
        EXPECT_EQ(RunGridStepsDialog(nullptr, test.slot), c.button == kDidOk ? 1 : 0);
        EXPECT_EQ(test.slot.gridStepX, c.stepX);
        EXPECT_EQ(test.slot.gridStepY, c.stepY);
    }
    EXPECT_FALSE(test.slot.history.CanUndo()); // a view setting, not a document change
}

} // namespace
} // namespace kv
