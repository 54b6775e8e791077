// The speed dialog answers with a factor or one delay, as the user chose;
// what cannot be a factor or a delay keeps the dialog open with a message.

#include "controls.h"
#include "dialog_test_slot.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "speed_dialog.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace speed_dialog;

// Each case opens the dialog on one of the two choices, may type into an entry, presses OK and
// compares both the answer and the number of messages shown.
TEST(SpeedDialog, AnswersTheFactorOrTheDelayChosenAndRefusesWhatCannotBeOne) {
    struct Case {
        const char* name;
        bool startWithDelay;
        int typeInto;      // the entry typed into (0: none)
        const char* typed; // replaces its text
        // Also the number of message boxes expected.
        int refusals;      // OK pressed on a refused value first, then Cancel
        std::optional<SpeedChoice> answer;
    };
    // An answer holds the choice, the factor and the delay in that order. Only the value that the
    // choice selects is compared, so the other number in a row has no effect. A comma serves as
    // the decimal sign, and a leading space is accepted.
    const Case cases[] = {
        {"factor as shown", false, 0, "", 0, SpeedChoice{false, 2, 0}},
        {"factor with a comma", false, kFactorEntry, "1,5", 0, SpeedChoice{false, 1.5, 0}},
        {"slower", false, kFactorEntry, " 0.25", 0, SpeedChoice{false, 0.25, 0}},
        {"delay as shown", true, 0, "", 0, SpeedChoice{true, 1, 7}},
        {"typing a delay chooses it", false, kDelayEntry, "1", 0, SpeedChoice{true, 1, 1}},
        {"typing a factor chooses it", true, kFactorEntry, "3", 0, SpeedChoice{false, 3, 0}},
        {"factor 0", false, kFactorEntry, "0", 1, std::nullopt},
        {"negative factor", false, kFactorEntry, "-2", 1, std::nullopt},
        {"no number", false, kFactorEntry, "fast", 1, std::nullopt},
        {"delay too long", true, kDelayEntry, "70000", 1, std::nullopt},
    };
    test::DialogTestSlot test(DocumentPtr(NewDocument("speed.gif")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one slot, so messages from the previous case must be cleared before
        // counting.
        test.services.services.shownBoxes.clear();
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            EXPECT_TRUE(IsChecked(&dialog, c.startWithDelay ? kDelayRadio : kFactorRadio));
            // The delay passed in is shown even when the dialog opens on the factor.
            EXPECT_EQ(ControlText(&dialog, kDelayEntry), "7");
            if (c.typeInto != 0) {
                QWidget* entry = dialog.item(c.typeInto);
                // Emptied first, so that the typed characters replace the value shown instead of
                // joining it.
                SetControlText(&dialog, c.typeInto, QString());
                for (const QChar character : QString::fromLatin1(c.typed)) {
                    // Qt numbers letter keys by their capitals, while the text carries the
                    // character as typed: "f" is sent as the key F with the text "f".
                    test::PressKey(entry, character.toUpper().unicode(), Qt::NoModifier,
                                   QString(character));
                }
                // Typing alone must move the choice to the entry's own radio button; the script
                // never clicks one.
                EXPECT_TRUE(
                    IsChecked(&dialog, c.typeInto == kDelayEntry ? kDelayRadio : kFactorRadio));
            }
            dialog.command(kDidOk);
            if (c.refusals != 0) {
                EXPECT_FALSE(dialog.dismissed());
                // A refused value leaves the dialog running, so it has to be cancelled for
                // RunSpeedDialog to return.
                dialog.command(kDidCancel);
            }
        });
        const std::optional<SpeedChoice> answer = RunSpeedDialog(nullptr, c.startWithDelay, 7);
        EXPECT_EQ(int(test.services.services.shownBoxes.size()), c.refusals);
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->setDelay, c.answer->setDelay);
            if (answer->setDelay) {
                EXPECT_EQ(answer->delay, c.answer->delay);
            } else {
                EXPECT_DOUBLE_EQ(answer->factor, c.answer->factor);
            }
        }
    }
}

} // namespace
} // namespace kv
