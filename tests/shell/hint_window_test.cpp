/*
 * Creates the main window from a settings file in a temporary folder and watches its hint window.
 * A hint is published as a number in hintNumber, and a timer tick of the hint client turns a
 * changed number into text. The tests set the number, call the tick by hand and read the label.
 * The settings must be written before the window is created, since the panel flags decide whether
 * the hint window starts active.
 */
#include "frame_window.h"
#include "hint_window.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "scripted_system_services.h"
#include "settings_file.h"
#include "shell_test_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace kv {
namespace {

class HintWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // FAIL leaves only SetUp, but GoogleTest then skips the test body and still calls
        // TearDown.
        if (!test::LoadBuiltCatalogue()) {
            FAIL() << "TIVALA.MSG is not built beside kvedit";
        }
        SetProgramDirectoryFromPath((folder_.path() / "kvedit").string());
    }
    void TearDown() override { DestroyMainWindow(); }

    MainWindowState& create(int32_t panelFlags) {
        SettingsBlock settings = DefaultSettings();
        settings.panelFlags = panelFlags;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(WriteSettingsFile((folder_.path() / "KELVA.CFG").string(), settings).code,
                  kErrNone);
        return CreateMainWindow(0, nullptr);
    }
    static void tick(MainWindowState& state) {
        static_cast<HintClient*>(state.hintClient)->timer(kHintTimer);
    }
    static QString shown(const MainWindowState& state) { return state.hintText->text(); }
    static bool active(const MainWindowState& state) {
        return state.hintFrame->isVisible() && state.hintClient->timerRunning(kHintTimer);
    }

    test::TempFolder folder_;
    ScopedScriptedServices scripted_;
};

TEST_F(HintWindowTest, ShowsThePublishedHintAtTheNextTick) {
    MainWindowState& state = create(kPanelAll);
    ASSERT_TRUE(active(state));
    EXPECT_EQ(state.hintFrame->title(), QString::fromUtf8(MessageText(119)));
    EXPECT_EQ(state.hintClient->objectName(), "Gaide");
    const PmRect frame = state.hintFrame->frameGeometry();
    EXPECT_EQ(frame, (PmRect{5, state.screenHeight - 160, 480, 150}));

    state.hintNumber = 53;
    tick(state);
    EXPECT_EQ(shown(state), QString::fromUtf8(MessageText(53)));
    EXPECT_FALSE(shown(state).isEmpty());
    // Nothing changes while the number stays, even if the text was changed meanwhile.
    state.hintText->setText("changed elsewhere");
    tick(state);
    EXPECT_EQ(shown(state), "changed elsewhere");
    // From the main window (53) to a document client (0): the text empties.
    state.hintNumber = 0;
    tick(state);
    EXPECT_EQ(shown(state), "");
}

TEST_F(HintWindowTest, PreferenceOffLeavesTheWindowInactive) {
    MainWindowState& state = create(kPanelAll & ~kPanelHints);
    EXPECT_EQ(state.hintsOn, 0);
    // The frame exists even with the hints off; it is hidden and has no timer, and even a tick
    // called by hand writes no text.
    ASSERT_NE(state.hintFrame, nullptr);
    EXPECT_FALSE(state.hintFrame->isVisible());
    EXPECT_FALSE(state.hintClient->timerRunning(kHintTimer));
    state.hintNumber = 53;
    tick(state);
    EXPECT_EQ(shown(state), "");
}

TEST_F(HintWindowTest, CloseBoxHidesUntilTheViewSwitchShowsItAtTheLeftEdge) {
    MainWindowState& state = create(kPanelAll);
    state.hintFrame->close();
    EXPECT_EQ(state.hintsOn, 0);
    EXPECT_FALSE(active(state));
    EXPECT_EQ(state.settings.panelFlags & kPanelHints, kPanelHints); // the preference stays

    state.hintNumber = 53;
    ToggleHintWindow(state);
    EXPECT_EQ(state.hintsOn, kPanelHints);
    EXPECT_TRUE(active(state));
    EXPECT_EQ(state.hintFrame->frameGeometry(), (PmRect{0, state.screenHeight - 160, 480, 150}));
    // Showing the window again drops the 53 published while it was hidden. The shown number
    // becomes -1, not 0, so the two numbers start out different.
    EXPECT_EQ(state.hintNumber, 0);
    EXPECT_EQ(state.shownHintNumber, -1);

    ToggleHintWindow(state);
    EXPECT_EQ(state.hintsOn, 0);
    EXPECT_FALSE(active(state));
}

} // namespace
} // namespace kv
