// The duplicate frames dialog answers exactly equal frames or a tolerance,
// and the tolerance it gives merges what the user asked for.

#include "colour.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "duplicate_frames_dialog.h"
#include "qt_test_application.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace duplicate_frames_dialog;

TEST(DuplicateFramesDialog, AnswersExactOrTheToleranceTheUserSet) {
    struct Case {
        const char* name;
        bool tolerant;
        int percent, difference;
        int button;
        std::optional<DuplicateTolerance> answer;
    };
    const Case cases[] = {
        {"exact", false, 30, 40, kDidOk, DuplicateTolerance{0, 0}},
        {"tolerant", true, 3, 12, kDidOk, ToleranceFor(3, 12)},
        {"tolerant, no colour difference", true, 100, 0, kDidOk, DuplicateTolerance{100, 0}},
        {"cancelled", true, 3, 12, kDidCancel, std::nullopt},
    };
    test::DialogTestSlot test(DocumentPtr(NewDocument("dup.gif")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // Exact to begin with; the tolerance's fields count only with it.
            EXPECT_TRUE(IsChecked(&dialog, kExactRadio));
            EXPECT_FALSE(ControlEnabled(&dialog, kPixelsSpin));
            if (c.tolerant) {
                static_cast<QAbstractButton*>(dialog.item(kTolerantRadio))->click();
                EXPECT_TRUE(ControlEnabled(&dialog, kPixelsSpin));
                EXPECT_TRUE(ControlEnabled(&dialog, kDifferenceSpin));
            }
            SetSpinValue(&dialog, kPixelsSpin, c.percent);
            SetSpinValue(&dialog, kDifferenceSpin, c.difference);
            dialog.command(c.button);
        });
        const std::optional<DuplicateTolerance> answer = RunDuplicateFramesDialog(nullptr);
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->pixelPercent, c.answer->pixelPercent);
            EXPECT_EQ(answer->colourDistance, c.answer->colourDistance);
        }
    }
}

// A difference per channel bounds the colour distance of every pair of
// colours whose channels differ by at most that much, and of no pair that
// differs by more in every channel.
TEST(DuplicateFramesDialog, AChannelDifferenceBoundsTheColourDistance) {
    const Rgb bases[] = {{0, 0, 0}, {30, 60, 90}, {128, 128, 128}, {200, 250, 220}};
    for (int difference : {0, 1, 5, 8, 15, 16, 40, 200}) {
        SCOPED_TRACE(difference);
        const uint32_t bound = uint32_t(ToleranceFor(0, difference).colourDistance);
        for (const Rgb& base : bases) {
            for (int dr = 0; dr <= difference; dr += std::max(1, difference / 3)) {
                for (int db = 0; db <= difference; db += std::max(1, difference / 2)) {
                    const Rgb near{uint8_t(std::min(255, base.red + dr)), base.green,
                                   uint8_t(std::min(255, base.blue + db))};
                    EXPECT_LE(ColourDistance(base, near), bound);
                    EXPECT_LE(ColourDistance(near, base), bound);
                }
            }
            if (difference < 200 && base.red + 2 * difference + 2 < 255 &&
                base.green + 2 * difference + 2 < 255 && base.blue + 2 * difference + 2 < 255) {
                const int far = 2 * difference + 2;
                const Rgb apart{uint8_t(base.red + far), uint8_t(base.green + far),
                                uint8_t(base.blue + far)};
                EXPECT_GT(ColourDistance(base, apart), bound);
            }
        }
    }
}

} // namespace
} // namespace kv
