// The frame memory budget in Preferences: shown with the budget in force,
// stored in the settings file, and applied to the documents opened next;
// KV_FRAME_BUDGET, when set, still wins.

#include "controls.h"
#include "dialog_runtime.h"
#include "editor_test.h"
#include "frame_budget.h"
#include "frame_cache.h"
#include "main_menus.h"
#include "main_window.h"
#include "preferences_dialog.h"
#include "settings_file.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace kv::test {
namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

class FrameBudgetPreferenceTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (const char* set = std::getenv("KV_FRAME_BUDGET")) {
            environment_ = set;
        }
        unsetenv("KV_FRAME_BUDGET");
    }
    void TearDown() override {
        EditorTest::TearDown();
        if (environment_) {
            setenv("KV_FRAME_BUDGET", environment_->c_str(), 1);
        } else {
            unsetenv("KV_FRAME_BUDGET");
        }
        SetFrameBudget(budget_);
    }

    // Runs Preferences, leaving the budget at mebibytes; what the dialog
    // showed first: the field and the budget in force.
    std::pair<int, QString> choose(int mebibytes) {
        int field = -1;
        QString inUse;
        SetDialogScript([&](Dialog& dialog) {
            field = SpinValue(&dialog, preferences_dialog::kFrameBudgetSpin);
            inUse = ControlText(&dialog, preferences_dialog::kFrameBudgetInUse);
            SetSpinValue(&dialog, preferences_dialog::kFrameBudgetSpin, mebibytes);
            dialog.command(kDidOk);
        });
        state().clientWindow->command(kCommandPreferences);
        SetDialogScript(nullptr);
        return {field, inUse};
    }
    uint32_t storedMiB() {
        SettingsBlock written{};
        EXPECT_EQ(ReadSettingsFile((folder_.path() / "KELVA.CFG").string(), written),
                  SettingsReadResult::Read);
        return FrameBudgetMiBOf(written);
    }
    // Eight frames of 256 KiB each, 2 MiB whole (packed, a few bytes).
    std::string writeLongAnimation() {
        return WriteAnimation(
            "long.gif", {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}, 512, 512);
    }

    std::optional<std::string> environment_;
    uint64_t budget_ = FrameBudget();
};

TEST_F(FrameBudgetPreferenceTest, TheChoiceIsStoredAndGovernsTheDocumentsOpenedNext) {
    SetFrameBudgetMiB(settings_, 300);
    state();
    EXPECT_EQ(FrameBudget(), 300 * kMiB); // as the settings file says at start-up
    const auto [field, inUse] = choose(1);
    EXPECT_EQ(field, 300);
    EXPECT_TRUE(inUse.endsWith(QStringLiteral(" 300 MiB"))) << inUse.toStdString();
    EXPECT_EQ(FrameBudget(), 1 * kMiB);
    EXPECT_EQ(storedMiB(), 1u);
    // Eight whole frames do not fit 1 MiB: the store packs the older ones.
    open(writeLongAnimation());
    for (const QString& shown : shownTexts()) {
        ADD_FAILURE() << shown.toStdString();
    }
    EXPECT_GE(CountStoredFrames().packedFrames, 2u);
    // 0 gives the machine's default back.
    choose(0);
    EXPECT_EQ(FrameBudget(), DefaultFrameBudget());
    EXPECT_EQ(storedMiB(), 0u);
}

TEST_F(FrameBudgetPreferenceTest, TheEnvironmentWinsOverTheChoice) {
    setenv("KV_FRAME_BUDGET", "64M", 1);
    SetFrameBudgetMiB(settings_, 1);
    state();
    EXPECT_EQ(FrameBudget(), 64 * kMiB);
    const auto [field, inUse] = choose(2);
    EXPECT_EQ(field, 1);
    EXPECT_TRUE(inUse.endsWith(QStringLiteral(" 64 MiB"))) << inUse.toStdString();
    EXPECT_EQ(FrameBudget(), 64 * kMiB);
    EXPECT_EQ(storedMiB(), 2u); // kept for when the environment no longer sets it
    open(writeLongAnimation());
    EXPECT_EQ(CountStoredFrames().packedFrames, 0u);
}

} // namespace
} // namespace kv::test
