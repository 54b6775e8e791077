/*
 * Starts the main window in a temporary program folder and checks what the user gets from it: menu
 * texts, the background picture, hints, the settings file and its error messages, and the exit
 * keys. Where a test needs a special folder or settings, it prepares them before CreateMainWindow,
 * because the settings are read at that moment; the returned state is then inspected directly.
 * RebuildMainMenu fills the File and Window menus when they open, and later changes show only once
 * their bit in menuDirty is set. Scripted services record message boxes instead of waiting for a
 * user.
 */
#include "bitmap_pictures.h"
#include "frame_window.h"
#include "hint_window.h"
#include "main_menus.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "scripted_system_services.h"
#include "settings_file.h"
#include "shell_test_support.h"
#include "unprivileged_user.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kv {
namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::LoadBuiltCatalogue()) {
            FAIL() << "TIVALA.MSG is not built beside kvedit";
        }
        // Only the folder part counts here: the settings are looked for beside this path, and no
        // file named kvedit is made.
        SetProgramDirectoryFromPath((folder_.path() / "kvedit").string());
    }
    void TearDown() override { DestroyMainWindow(); }

    std::filesystem::path settingsPath() const { return folder_.path() / "KELVA.CFG"; }
    void writeSettings(const SettingsBlock& settings) {
        ASSERT_EQ(WriteSettingsFile(settingsPath().string(), settings).code, kErrNone);
    }
    MainWindowState& create() { return CreateMainWindow(0, nullptr); }
    QString text(int message) const { return QString::fromUtf8(MessageText(message)); }

    test::TempFolder folder_;
    ScopedScriptedServices scripted_;
};

TEST_F(MainWindowTest, MenusShowTheCatalogueTexts) {
    MainWindowState& state = create();
    struct Row {
        int id;
        int message;
    };
    const Row mainRows[] = {{10, 133}, {13, 134}, {14, 135}, {16, 136},
                            {21, 137}, {79, 138}, {11, 139}};
    for (const Row& row : mainRows) {
        EXPECT_EQ(state.menuBar->itemText(row.id), text(row.message)) << row.id;
    }
    EXPECT_EQ(state.menuBar->itemText(kCommandAbout), "~?");
    const Row blockRows[] = {{25, 141}, {31, 142}, {35, 143}, {34, 144}, {33, 145},
                             {32, 146}, {28, 147}, {29, 148}, {30, 149}, {26, 221},
                             {36, 150}, {37, 151}, {38, 152}, {24, 153}, {39, 220}};
    for (const Row& row : blockRows) {
        EXPECT_EQ(state.blockMenu->itemText(row.id), text(row.message)) << row.id;
    }
    for (int id : {kCommandNew, kCommandOpen, kCommandCloseAll, kCommandExit, kCommandPreferences,
                   kCommandAbout}) {
        EXPECT_TRUE(state.menuBar->itemEnabled(id)) << id;
    }
}

TEST_F(MainWindowTest, ClientIsExactlyTheBackgroundPicture) {
    MainWindowState& state = create();
    EXPECT_EQ(state.frameWindow->title(), "Tivala");
    EXPECT_EQ(state.clientWindow->objectName(), "Kelva");
    ASSERT_EQ(state.clientWindow->size(), QSize(320, 240));
    // Both pictures are brought to one format without alpha, so that the comparison is about
    // pixels and not about how each is stored.
    const QImage shown = state.clientWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = DrawBitmap(kBackgroundBitmap).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture);
}

TEST_F(MainWindowTest, FirstStartWritesTheDefaults) {
    MainWindowState& state = create();
    const std::vector<unsigned char> bytes = test::ReadBytes(settingsPath());
    const SettingsImage expected = EncodeSettings(DefaultSettings());
    EXPECT_EQ(bytes, std::vector<unsigned char>(expected.begin(), expected.end()));
    EXPECT_EQ(state.hintsOn, kPanelHints);
    // A missing settings file is the normal first start: it is written without a message.
    EXPECT_TRUE(scripted_.services.shownBoxes.empty());
}

TEST_F(MainWindowTest, SettingsProblemsAreReportedWithTheFileName) {
    struct Case {
        const char* name;
        bool shortFile;     // a settings file of 100 bytes
        bool missingFolder; // the program directory does not exist
        int message;
    };
    const Case cases[] = {
        {"short file", true, false, 88},
        {"folder missing", false, true, 90},
    };
    for (const Case& c : cases) {
        // Boxes recorded by the case before would break the count of one.
        scripted_.services.shownBoxes.clear();
        std::filesystem::path directory = folder_.path();
        if (c.missingFolder) {
            directory /= "gone";
        }
        SetProgramDirectoryFromPath((directory / "kvedit").string());
        if (c.shortFile) {
            test::WriteBytesTo(directory / "KELVA.CFG", std::vector<unsigned char>(100, 0));
        }
        MainWindowState& state = create();
        ASSERT_EQ(scripted_.services.shownBoxes.size(), 1u) << c.name;
        const QString path = QString::fromStdString((directory / "KELVA.CFG").string());
        EXPECT_EQ(scripted_.services.shownBoxes[0].text, text(c.message) + "\n" + path) << c.name;
        if (c.shortFile) {
            // What was read stays; no defaults, but values the editor can use.
            EXPECT_EQ(state.settings.panelFlags, 0);
            // The bytes read are all zero: the flags keep that 0, but the grid step does not and
            // comes out as 2.
            EXPECT_EQ(state.settings.gridStepX, 2);
        } else {
            EXPECT_EQ(state.settings.panelFlags, kPanelAll);
        }
        // Each case starts the program anew. TearDown destroys the window once more after the last
        // one, so DestroyMainWindow must bear being called with none left.
        DestroyMainWindow();
    }
}

// An installed copy: the user cannot write the program's folder, so the
// settings live in the user's configuration folder and last to the next start.
TEST_F(MainWindowTest, ReadOnlyProgramFolderKeepsSettingsInTheUserFolder) {
    const test::UnprivilegedUser user(folder_.path());
    // Permission bits do not hold back root, so the test means something only as an ordinary user.
    // The check comes before the environment and the permissions are changed, as a failed ASSERT
    // skips the restoring at the end.
    ASSERT_TRUE(test::UnprivilegedUser::Ordinary());
    const std::filesystem::path program = folder_.path() / "installed";
    const std::filesystem::path config = folder_.path() / "config";
    std::filesystem::create_directory(program);
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    std::filesystem::permissions(program, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
    SetProgramDirectoryFromPath((program / "kvedit").string());
    const char* const savedXdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv gave; savedXdg is
    // afterwards used only to tell an unset variable from an empty one.
    const std::string restoreXdg = savedXdg != nullptr ? savedXdg : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    MainWindowState& first = create();
    first.settings.panelFlags = 0x55;
    SaveSettings(first);
    DestroyMainWindow();
    // Only the saved file can carry 0x55 over, as the first window has been destroyed by now.
    MainWindowState& second = create();
    EXPECT_EQ(second.settings.panelFlags, 0x55);
    EXPECT_TRUE(std::filesystem::exists(config / "kvedit" / "KELVA.CFG"));
    EXPECT_FALSE(std::filesystem::exists(program / "KELVA.CFG"));
    EXPECT_TRUE(scripted_.services.shownBoxes.empty());

    // The checks above are EXPECTs, so a failure still gets here and the environment is put back
    // for later tests in the same process.
    if (savedXdg != nullptr) {
        setenv("XDG_CONFIG_HOME", restoreXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

TEST_F(MainWindowTest, RecentFilesAreListedWhenTheFileMenuOpens) {
    SettingsBlock settings = DefaultSettings();
    // Entry 1 stays empty to show that item ids follow the entry: 18 plus the index, so entry 2 is
    // item 20 and item 19 is missing.
    std::strcpy(settings.recentFiles[0].data(), "/home/ann/12345a.gif");     // 20
    std::strcpy(settings.recentFiles[2].data(), "/home/ann/pictures/b.gif"); // 24
    writeSettings(settings);
    MainWindowState& state = create();
    EXPECT_FALSE(state.menuBar->hasItem(18));
    RebuildMainMenu(state, kFileMenu);
    EXPECT_EQ(state.hintNumber, 54);
    EXPECT_EQ(state.menuBar->itemText(18), "/home/ann/12345a.gif");
    EXPECT_FALSE(state.menuBar->hasItem(19));
    // A long path keeps its last 20 characters: 24 less the first four, "/hom", leaves this. The
    // other path has exactly 20 and is shown whole.
    EXPECT_EQ(state.menuBar->itemText(20), "e/ann/pictures/b.gif");
    EXPECT_EQ(state.menuBar->itemCount(kFileMenu), 9);

    // Rebuilt only after a change.
    std::strcpy(state.settings.recentFiles[1].data(), "/x.gif");
    RebuildMainMenu(state, kFileMenu);
    EXPECT_FALSE(state.menuBar->hasItem(19));
    state.menuDirty |= kRecentFilesDirty;
    RebuildMainMenu(state, kFileMenu);
    EXPECT_EQ(state.menuBar->itemText(19), "/x.gif");
    EXPECT_EQ(state.menuBar->itemCount(kFileMenu), 10);
}

TEST_F(MainWindowTest, WindowMenuListsTheSlotsInUse) {
    MainWindowState& state = create();
    struct Open {
        int index;
        const char* path;
    };
    const Open open[] = {{0, "/a/first.gif"}, {3, ""}, {7, "/b/second.gif"}};
    for (const Open& o : open) {
        // No document is opened: clearing free marks the slot as used, and the menu needs only
        // that and the path.
        DocumentSlot& slot = state.documentSlots[o.index];
        slot.free = 0;
        std::strcpy(slot.path, o.path);
    }
    RebuildMainMenu(state, kWindowMenu);
    EXPECT_EQ(state.hintNumber, 56);
    ASSERT_EQ(state.menuBar->itemCount(kWindowMenu), 3);
    // Ids are 2000 plus four times the slot index: slot 3 gives 2012 and slot 7 gives 2028. The
    // slot without a path shows message 126.
    const int ids[] = {2000, 2012, 2028};
    // Each file by its name first, then its folder.
    const QString names[] = {QString::fromUtf8("first.gif — /a"), text(126),
                             QString::fromUtf8("second.gif — /b")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.menuBar->itemIdFromPosition(kWindowMenu, i), ids[i]);
        EXPECT_EQ(state.menuBar->itemText(ids[i]), names[i]);
    }
    // A closed document leaves the list at the next opening after a change.
    state.documentSlots[3].free = 1;
    state.menuDirty |= kWindowMenuDirty;
    RebuildMainMenu(state, kWindowMenu);
    EXPECT_EQ(state.menuBar->itemCount(kWindowMenu), 2);
    EXPECT_FALSE(state.menuBar->hasItem(2012));
}

TEST_F(MainWindowTest, PointerOverTheClientPublishesItsHint) {
    MainWindowState& state = create();
    state.hintNumber = 0;
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(state.clientWindow, &move);
    EXPECT_EQ(state.hintNumber, 53);
}

TEST_F(MainWindowTest, ExitAcceleratorClosesTheApplication) {
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int command;
    };
    // Alt is what counts: Shift may be held with Alt+X, while X or F4 alone gives 0, no command.
    const Key keys[] = {
        {Qt::Key_X, Qt::AltModifier, "x", kCommandExit},
        {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "X", kCommandExit},
        {Qt::Key_F4, Qt::AltModifier, "", kCommandExit},
        {Qt::Key_X, Qt::NoModifier, "x", 0},
        {Qt::Key_F4, Qt::NoModifier, "", 0},
    };
    const AcceleratorTable table = MainAccelerators();
    for (const Key& k : keys) {
        EXPECT_EQ(table.commandFor(k.key, k.modifiers, k.text), k.command) << k.text << k.key;
    }
    MainWindowState& state = create();
    ASSERT_TRUE(state.frameWindow->translateAccelerator(Qt::Key_X, Qt::AltModifier, "x"));
    // The state is still read after the exit, so closing must leave it in place; a null hintFrame
    // shows that the hint window went too.
    EXPECT_FALSE(state.frameWindow->isVisible());
    EXPECT_EQ(state.hintFrame, nullptr);
}

} // namespace
} // namespace kv
