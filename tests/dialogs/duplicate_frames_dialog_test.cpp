// The duplicate frames dialog answers exactly equal frames or the tolerance
// the user set.

#include "controls.h"
#include "dialog_test_slot.h"
#include "duplicate_frames_dialog.h"
#include "qt_test_application.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace duplicate_frames_dialog;

// Runs the dialog once per row: the script picks the radio button, fills both fields and presses
// the button, and the returned optional is held against the row. An empty optional stands for
// Cancel, while {0, 0} is the exact answer.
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
        {"tolerant", true, 3, 12, kDidOk, DuplicateTolerance{3, 12}},
        {"tolerant, no colour difference", true, 100, 0, kDidOk, DuplicateTolerance{100, 0}},
        {"cancelled", true, 3, 12, kDidCancel, std::nullopt},
    };
    test::DialogTestSlot test(DocumentPtr(NewDocument("dup.gif")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Play takes the script before the dialog exists; it runs while RunDuplicateFramesDialog
        // below has the dialog open.
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // Exact to begin with; the tolerance's fields count only with it.
            EXPECT_TRUE(IsChecked(&dialog, kExactRadio));
            EXPECT_FALSE(ControlEnabled(&dialog, kPixelsSpin));
            if (c.tolerant) {
                static_cast<QAbstractButton*>(dialog.item(kTolerantRadio))->click();
                EXPECT_TRUE(ControlEnabled(&dialog, kPixelsSpin));
                EXPECT_TRUE(ControlEnabled(&dialog, kDifferenceSpin));
            }
            // Filled in for the exact row too: 30 and 40 go into disabled fields, and the answer
            // must still be {0, 0}.
            SetSpinValue(&dialog, kPixelsSpin, c.percent);
            SetSpinValue(&dialog, kDifferenceSpin, c.difference);
            dialog.command(c.button);
        });
        const std::optional<DuplicateTolerance> answer = RunDuplicateFramesDialog(nullptr);
        // Stops here on a mismatch, because c.answer is dereferenced below on the strength of
        // answer alone.
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->pixelPercent, c.answer->pixelPercent);
            EXPECT_EQ(answer->colourDistance, c.answer->colourDistance);
        }
    }
}

} // namespace
} // namespace kv
