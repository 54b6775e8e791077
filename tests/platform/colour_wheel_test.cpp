#include "colour_wheel.h"
#include "control_recorder.h"
#include "notifications.h"
#include "qt_input.h"
#include "qt_test_application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::ControlRecorder;
using test::MakeControl;

TEST(ColourWheel, PicksHueAndSaturationAtTheValueOfTheCurrentColour) {
    QWidget dialog;
    ControlRecorder target;
    auto* wheel =
        static_cast<ColourWheel*>(MakeControl(&dialog, &target, ControlKind::ColourWheel, 600));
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
