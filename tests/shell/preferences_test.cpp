/*
 * Drives the preferences and About dialogs of a main window by script, with the settings file in a
 * temporary folder. A test writes the file, creates the window, installs a script and sends the
 * menu command; the script then reads or sets controls and may press a button. Results are looked
 * for in the state in memory, in the file read back and in the hint window. The order matters: the
 * file must be there before the window is created, and the script before the command opens the
 * dialog.
 */
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fixed_texts.h"
#include "frame_window.h"
#include "hint_window.h"
#include "main_menus.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "preferences_dialog.h"
#include "program_directory.h"
#include "scripted_system_services.h"
#include "settings_file.h"
#include "shell_test_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // FAIL returns from SetUp at once; googletest then skips the test body but still runs
        // TearDown.
        if (!test::LoadBuiltCatalogue()) {
            FAIL() << "TIVALA.MSG is not built beside kvedit";
        }
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
        // This must name the same folder as settingsPath, or the window would not find the file
        // the tests write.
        SetProgramDirectoryFromPath((folder_.path() / "kvedit").string());
    }
    void TearDown() override {
        // Scripts capture locals of the test body by reference, so none may stay installed once
        // the body has returned.
        SetDialogScript(nullptr);
        DestroyMainWindow();
    }

    std::filesystem::path settingsPath() const { return folder_.path() / "KELVA.CFG"; }
    MainWindowState& create(int32_t panelFlags, int32_t zoom) {
        // All but the two arguments keep their defaults, so what a test sees can be tied to them.
        SettingsBlock settings = DefaultSettings();
        settings.panelFlags = panelFlags;
        settings.initialZoom = zoom;
        EXPECT_EQ(WriteSettingsFile(settingsPath().string(), settings).code, kErrNone);
        return CreateMainWindow(0, nullptr);
    }

    test::TempFolder folder_;
    ScopedScriptedServices scripted_;
};

TEST_F(PreferencesTest, ControlsStartFromTheSettings) {
    MainWindowState& state = create(0x155, 2);
    std::set<int> checked;
    SetDialogScript([&](Dialog& dialog) {
        // The range takes in the zoom radio buttons from 140 as well as the panel boxes up to 168,
        // so one set compares both.
        for (int id = 140; id <= 168; ++id) {
            if (IsChecked(&dialog, id)) {
                checked.insert(id);
            }
        }
    });
    state.clientWindow->command(kCommandPreferences);
    EXPECT_EQ(state.hintNumber, 55);
    // 0x155: tools 160, time line 159, status line 158, selection 167, grid 165; zoom 2: 142.
    EXPECT_EQ(checked, (std::set<int>{142, 158, 159, 160, 165, 167}));
}

TEST_F(PreferencesTest, OkStoresTheChoiceWritesTheFileAndSwitchesHints) {
    struct Case {
        const char* name;
        std::set<int> boxes; // check boxes left checked
        int radio;
        int32_t panelFlags;
        bool hintsShown;
    };
    // Each box stands for one bit. 0x230 is 0x200, 0x20 and 0x10 for boxes 163, 166 and 158; only
    // 158 is also checked for 0x155 in the test above, so its bit is 0x10, the one the two values
    // share.
    const Case cases[] = {
        {"nothing", {}, 140, 0, false},
        {"hints only", {168}, 143, 0x400, true},
        {"some panels", {158, 163, 166}, 141, 0x230, false},
        {"everything", {158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168}, 142, 0x7FF, true},
    };
    for (const Case& c : cases) {
        // Bits above the eleven panels do not survive an OK.
        MainWindowState& state = create(0x7FF | 0x10000, 1);
        // Any number but -1 will do: the check for -1 below then proves that OK reset it.
        state.shownHintNumber = 53;
        SetDialogScript([&](Dialog& dialog) {
            for (const PanelCheckBox& box : PanelCheckBoxes()) {
                // Every box is set, checked or not, because the dialog opens with all eleven
                // checked.
                SetCheck(&dialog, box.control, c.boxes.contains(box.control));
            }
            SetCheck(&dialog, c.radio, true);
            dialog.command(kDidOk);
        });
        state.clientWindow->command(kCommandPreferences);

        EXPECT_EQ(state.settings.panelFlags, c.panelFlags) << c.name;
        // The radio buttons run on from 140, so 143 stores a zoom of 3.
        EXPECT_EQ(state.settings.initialZoom, c.radio - 140) << c.name;
        SettingsBlock written{};
        ASSERT_EQ(ReadSettingsFile(settingsPath().string(), written), SettingsReadResult::Read);
        EXPECT_EQ(written.panelFlags, c.panelFlags) << c.name;
        EXPECT_EQ(written.initialZoom, c.radio - 140) << c.name;
        EXPECT_EQ(state.hintsOn, c.hintsShown ? kPanelHints : 0) << c.name;
        EXPECT_EQ(state.hintFrame->isVisible(), c.hintsShown) << c.name;
        EXPECT_EQ(state.hintClient->timerRunning(kHintTimer), c.hintsShown) << c.name;
        if (c.hintsShown) {
            // Already shown before: the current hint is drawn again at the next tick.
            EXPECT_EQ(state.shownHintNumber, -1) << c.name;
            EXPECT_EQ(state.hintFrame->frameGeometry(),
                      (PmRect{5, state.screenHeight - 160, 480, 150}));
        }
        // The next case writes a new file and creates its own window, so this one has to go first.
        DestroyMainWindow();
    }
}

TEST_F(PreferencesTest, ExactWriterBoxShowsAndStoresItsBitOfTheSpareByte) {
    struct Case {
        uint8_t spare;  // as read from the file
        bool shown;     // the box checked when the dialog opens
        bool check;     // the box as left at OK
        uint8_t stored; // in the file afterwards; other bits kept
    };
    const Case cases[] = {
        {0x00, false, true, 0x01},
        {0x01, true, false, 0x00},
        {0x80, false, false, 0x80},
        {0x41, true, true, 0x41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.spare));
        SettingsBlock settings = DefaultSettings();
        settings.spare = char(c.spare);
        ASSERT_EQ(WriteSettingsFile(settingsPath().string(), settings).code, kErrNone);
        MainWindowState& state = CreateMainWindow(0, nullptr);
        // Starts as the opposite of what is expected, so the comparison fails if the script never
        // ran.
        bool shown = !c.shown;
        SetDialogScript([&](Dialog& dialog) {
            shown = IsChecked(&dialog, preferences_dialog::kExactWriterBox);
            SetCheck(&dialog, preferences_dialog::kExactWriterBox, c.check);
            dialog.command(kDidOk);
        });
        state.clientWindow->command(kCommandPreferences);
        EXPECT_EQ(shown, c.shown);
        // Where char is signed, 0x80 would read as -128 and not equal 128 without this cast.
        EXPECT_EQ(uint8_t(state.settings.spare), c.stored);
        // Bit 0x01 alone chooses the mode: 0x80 with the box clear still saves as
        // kUnchangedTransparent.
        EXPECT_EQ(SavingWriteMode(state.settings),
                  c.check ? GifWriteMode::kExact : GifWriteMode::kUnchangedTransparent);
        SettingsBlock written{};
        ASSERT_EQ(ReadSettingsFile(settingsPath().string(), written), SettingsReadResult::Read);
        EXPECT_EQ(uint8_t(written.spare), c.stored);
        DestroyMainWindow();
    }
}

// The painting aids start from the settings and go back to them, and to the
// file, at OK; the spin buttons keep to their ranges.
TEST_F(PreferencesTest, PaintingAidsShowAndStoreTheViewPreferences) {
    using namespace preferences_dialog;
    SettingsBlock settings = DefaultSettings();
    SetViewPreferences(settings, ViewPreferences{true, 2, 3, 40});
    ASSERT_EQ(WriteSettingsFile(settingsPath().string(), settings).code, kErrNone);
    MainWindowState& state = CreateMainWindow(0, nullptr);
    ViewPreferences shown{};
    SetDialogScript([&](Dialog& dialog) {
        // Read before the controls are changed, so these are the values the dialog opened with.
        shown = {IsChecked(&dialog, kPixelGridBox), SpinValue(&dialog, kOnionBeforeSpin),
                 SpinValue(&dialog, kOnionAfterSpin), SpinValue(&dialog, kOnionOpacitySpin)};
        SetCheck(&dialog, kPixelGridBox, false);
        SetSpinValue(&dialog, kOnionBeforeSpin, 0);
        SetSpinValue(&dialog, kOnionAfterSpin, 40); // beyond the largest
        SetSpinValue(&dialog, kOnionOpacitySpin, 70);
        dialog.command(kDidOk);
    });
    state.clientWindow->command(kCommandPreferences);
    EXPECT_EQ(shown, (ViewPreferences{true, 2, 3, 40}));
    // The 40 set for the frames after comes back as kOnionFramesMax, while 0 and 70 are within
    // their ranges and stay as they are.
    const ViewPreferences stored{false, 0, kOnionFramesMax, 70};
    EXPECT_EQ(ViewPreferencesOf(state.settings), stored);
    SettingsBlock written{};
    ASSERT_EQ(ReadSettingsFile(settingsPath().string(), written), SettingsReadResult::Read);
    EXPECT_EQ(ViewPreferencesOf(written), stored);
}

TEST_F(PreferencesTest, CancelChangesNothing) {
    MainWindowState& state = create(0x7FF, 1);
    // With the file gone beforehand, finding one afterwards could only mean that Cancel wrote it.
    std::filesystem::remove(settingsPath());
    SetDialogScript([](Dialog& dialog) {
        for (const PanelCheckBox& box : PanelCheckBoxes()) {
            SetCheck(&dialog, box.control, false);
        }
        dialog.command(kDidCancel);
    });
    state.clientWindow->command(kCommandPreferences);
    EXPECT_EQ(state.settings.panelFlags, 0x7FF);
    EXPECT_TRUE(state.hintFrame->isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
}

TEST_F(PreferencesTest, AboutShowsItsTitleAndFixedLinesUntilOk) {
    MainWindowState& state = create(0x7FF, 1);
    QString title;
    QStringList texts;
    bool dismissedWithOk = false;
    SetDialogScript([&](Dialog& dialog) {
        title = dialog.windowTitle();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
        }
        dialog.command(kDidOk);
        // Asked inside the script, while the dialog is at hand; OK must have dismissed it with
        // result 1 by the time command returns.
        dismissedWithOk = dialog.dismissed() && dialog.dismissResult() == 1;
    });
    state.clientWindow->command(kCommandAbout);
    EXPECT_EQ(title, QString::fromUtf8(MessageText(264)));
    for (int line : {5, 15, 16}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(FixedText(line)))) << line;
    }
    EXPECT_TRUE(dismissedWithOk);
}

} // namespace
} // namespace kv
