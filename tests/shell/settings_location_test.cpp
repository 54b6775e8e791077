// Where KELVA.CFG lives: beside a program the user may write, else in the
// user's configuration folder, made on the first save with the same bytes.

#include "program_directory.h"
#include "settings_file.h"
#include "settings_location.h"
#include "shell_test_support.h"
#include "unprivileged_user.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocation, BesideAWritableProgramElseInTheUserConfiguration) {
    const struct {
        const char* name;
        SettingsPlaces places;
        const char* folder;
        bool perUser;
    } cases[] = {
        {"writable", {"/opt/kv", true, "/x/config", "/home/ann", ""}, "/opt/kv", false},
        {"read-only, XDG set",
         {"/usr/bin", false, "/x/config", "/home/ann", ""},
         "/x/config/kvedit",
         true},
        {"read-only, XDG unset",
         {"/usr/bin", false, "", "/home/ann", ""},
         "/home/ann/.config/kvedit",
         true},
        {"read-only, XDG relative",
         {"/usr/bin", false, "config", "/home/ann", ""},
         "/home/ann/.config/kvedit",
         true},
        // Nowhere of the user's: the program folder stays, and saving there is reported.
        {"read-only, no home", {"/usr/bin", false, "", "", ""}, "/usr/bin", false},
        {"read-only, relative home", {"/usr/bin", false, "", "ann", ""}, "/usr/bin", false},
    };
    for (const auto& c : cases) {
        const SettingsFolder folder = ChooseSettingsFolder(c.places);
        EXPECT_EQ(folder.path, c.folder) << c.name;
        EXPECT_EQ(folder.perUser, c.perUser) << c.name;
    }
}

TEST(SettingsLocation, WritabilityOfRealFolders) {
    const test::TempFolder temp;
    EXPECT_TRUE(FolderWritable(temp.path().string()));
    // A missing program folder keeps the settings there, so its failure names it.
    EXPECT_TRUE(FolderWritable((temp.path() / "gone").string()));
    const test::UnprivilegedUser user(temp.path());
    ASSERT_TRUE(test::UnprivilegedUser::Ordinary());
    const fs::path locked = temp.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FolderWritable(locked.string()));

    SetProgramDirectoryFromPath((locked / "kvedit").string());
    EXPECT_FALSE(CurrentSettingsPlaces().programDirectoryWritable);
    ComputeProgramDirectory();
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(SettingsLocation, UserFolderIsMadeOnFirstSaveAndKeepsTheBytes) {
    const test::TempFolder temp;
    const SettingsFolder folder{(temp.path() / "config" / "kvedit").string(), true};
    PrepareSettingsFolder(folder);
    ASSERT_TRUE(fs::is_directory(folder.path));
    for (const fs::path& made : {temp.path() / "config", fs::path(folder.path)}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    PrepareSettingsFolder(folder); // already there: nothing changes

    SettingsBlock settings = DefaultSettings();
    test::SetSettingsPath(settings.recentFiles[0], "/home/ann/walk.gif");
    ASSERT_EQ(WriteSettingsFile(SettingsFilePath(folder.path), settings).code, kErrNone);
    const SettingsImage image = EncodeSettings(settings);
    EXPECT_EQ(test::ReadBytes(SettingsFilePath(folder.path)),
              std::vector<unsigned char>(image.begin(), image.end()));

    // The program folder is never made: a missing one stays an error to report.
    const SettingsFolder beside{(temp.path() / "gone").string(), false};
    PrepareSettingsFolder(beside);
    EXPECT_FALSE(fs::exists(beside.path));
}

} // namespace
} // namespace kv
