// The resize dialog answers a size in pixels or a percentage of the present
// size, keeping the proportions when asked, and the filter chosen.

#include "controls.h"
#include "dialog_test_slot.h"
#include "qt_test_application.h"
#include "resize_dialog.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace resize_dialog;

void Click(Dialog& dialog, int id) {
    // On a check box a click toggles, so the result depends on the state before it. The id must
    // name a button, as the cast is unchecked.
    static_cast<QAbstractButton*>(dialog.item(id))->click();
}

// A value typed into a spin button, as the user's step would give it.
void Type(Dialog& dialog, int id, int value) {
    // setValue signals the change like a user's step, which lets the dialog update the fields that
    // depend on this one.
    static_cast<QSpinBox*>(dialog.item(id))->setValue(value);
}

TEST(ResizeDialog, AnswersPixelsOrAPercentageWithTheProportionsKeptWhenAsked) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> user;
        int shownWidth, shownHeight; // in the spin buttons before OK
        // No value means the dialog was cancelled.
        std::optional<ResizeChoice> answer;
    };
    // Every case starts from 320 x 200. With proportions kept the other side follows: width 160
    // gives 200 * 160 / 320 = 100, and height 50 gives 320 * 50 / 200 = 80.
    const Case cases[] = {
        {"as it is", [](Dialog&) {}, 320, 200, ResizeChoice{320, 200, ResizeFilter::kNearest}},
        {"width, proportions kept", [](Dialog& d) { Type(d, kWidthSpin, 160); }, 160, 100,
         ResizeChoice{160, 100, ResizeFilter::kNearest}},
        {"height, proportions kept", [](Dialog& d) { Type(d, kHeightSpin, 50); }, 80, 50,
         ResizeChoice{80, 50, ResizeFilter::kNearest}},
        {"both, proportions free, smooth",
         [](Dialog& d) {
             // The box starts ticked, so this click frees the proportions. It has to come first:
             // otherwise height 300 would pull the width from 100 to 480.
             Click(d, kKeepAspectBox);
             Type(d, kWidthSpin, 100);
             Type(d, kHeightSpin, 300);
             Click(d, kSmoothRadio);
         },
         100, 300, ResizeChoice{100, 300, ResizeFilter::kSmooth}},
        {"percentage",
         [](Dialog& d) {
             Click(d, kPercentRadio);
             // The pixel fields are disabled in percentage mode but still show the resulting size:
             // 33% of 320 is 105.6, shown as 106, and 33% of 200 is 66.
             EXPECT_FALSE(ControlEnabled(&d, kWidthSpin));
             Type(d, kPercentSpin, 33);
         },
         106, 66, ResizeChoice{106, 66, ResizeFilter::kNearest}},
        {"ten times",
         [](Dialog& d) {
             Click(d, kPercentRadio);
             Type(d, kPercentSpin, 1000);
         },
         3200, 2000, ResizeChoice{3200, 2000, ResizeFilter::kNearest}},
        {"cancelled",
         [](Dialog& d) {
             // The height follows as 10 * 200 / 320 = 6.25, shown as 6, before the dialog is
             // cancelled.
             Type(d, kWidthSpin, 10);
             d.command(kDidCancel);
         },
         10, 6, std::nullopt},
    };
    test::DialogTestSlot test(DocumentPtr(NewDocument("resize.gif")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // These starting states are checked for each case because the scripts build on them,
            // above all the toggle of the proportions box.
            EXPECT_TRUE(IsChecked(&dialog, kPixelsRadio));
            EXPECT_TRUE(IsChecked(&dialog, kKeepAspectBox));
            EXPECT_TRUE(IsChecked(&dialog, kNearestRadio));
            EXPECT_FALSE(ControlEnabled(&dialog, kPercentSpin));
            c.user(dialog);
            EXPECT_EQ(SpinValue(&dialog, kWidthSpin), c.shownWidth);
            EXPECT_EQ(SpinValue(&dialog, kHeightSpin), c.shownHeight);
            // The cancelling case has already closed the dialog, so OK is pressed only in the
            // others.
            if (!dialog.dismissed()) {
                dialog.command(kDidOk);
            }
        });
        const std::optional<ResizeChoice> answer = RunResizeDialog(nullptr, 320, 200);
        // Stops here on a mismatch, so that both answers can be read below once one of them is
        // known to exist.
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->width, c.answer->width);
            EXPECT_EQ(answer->height, c.answer->height);
            EXPECT_EQ(answer->filter, c.answer->filter);
        }
    }
}

// A percentage of a large animation beyond 65535 pixels is refused with a
// message, and the dialog stays open for another choice.
TEST(ResizeDialog, ASizeBeyondTheLargestIsRefusedAndTheDialogStaysOpen) {
    test::DialogTestSlot test(DocumentPtr(NewDocument("huge.gif")));
    test::DialogTestSlot::Play([](Dialog& dialog) {
        Click(dialog, kPercentRadio);
        // 300% of 30000 is 90000, above 65535; the 200% chosen next gives 60000, which fits.
        Type(dialog, kPercentSpin, 300);
        dialog.command(kDidOk);
        EXPECT_FALSE(dialog.dismissed());
        Type(dialog, kPercentSpin, 200);
        dialog.command(kDidOk);
    });
    const std::optional<ResizeChoice> answer = RunResizeDialog(nullptr, 30000, 10);
    // Only the refused OK shows a message; the accepted one adds none.
    EXPECT_EQ(test.services.services.shownBoxes.size(), 1u);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->width, 60000u);
    EXPECT_EQ(answer->height, 20u);
}

// Halves round up: 50% of 5 x 3 is 2.5 x 1.5 and becomes 3 x 2. For 7 x 1 at 10%, 0.7 rounds to 1,
// while 0.1 would round to 0 and is raised to 1.
TEST(ResizeDialog, PercentOfSizeRoundsAndKeepsEverySideAtLeastOne) {
    const struct {
        uint32_t width, height;
        int percent;
        uint32_t newWidth, newHeight;
    } cases[] = {
        {320, 200, 50, 160, 100}, {5, 3, 50, 3, 2}, {7, 1, 10, 1, 1}, {100, 40, 250, 250, 100}};
    for (const auto& c : cases) {
        const ResizeChoice size =
            PercentOfSize(c.width, c.height, c.percent, ResizeFilter::kSmooth);
        EXPECT_EQ(size.width, c.newWidth) << c.width << " " << c.percent;
        EXPECT_EQ(size.height, c.newHeight) << c.height << " " << c.percent;
    }
}

} // namespace
} // namespace kv
