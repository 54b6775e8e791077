// The program directory, where the editor looks for TIVALA.MSG.

#include "catalogue_layout.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// A file directly under the root and a bare name both give an empty directory, so both lead to
// "/TIVALA.MSG". A trailing slash is itself the last slash: "/a/b/" becomes "/a/b".
TEST(ProgramDirectory, IsThePathCutAtItsLastSlash) {
    const struct {
        const char* path;
        const char* directory;
    } cases[] = {
        {"/opt/kv edit/bin/kvedit", "/opt/kv edit/bin"},
        {"bin/kvedit", "bin"},
        {"/kvedit", ""},
        {"kvedit", ""},
        {"", ""},
        {"/a/b/", "/a/b"},
    };
    for (const auto& c : cases) {
        SetProgramDirectoryFromPath(c.path);
        EXPECT_EQ(ProgramDirectory(), c.directory) << c.path;
        EXPECT_EQ(ProgramFilePath("TIVALA.MSG"), std::string(c.directory) + "/TIVALA.MSG");
    }
    // The directory is state shared by the whole process, so the real one is put back after the
    // made-up paths.
    ComputeProgramDirectory();
}

TEST(ProgramDirectory, IsTheFolderOfTheRunningExecutable) {
    // A wrong directory is set first, so the expected one can only come from the computation.
    SetProgramDirectoryFromPath("elsewhere/x");
    ASSERT_TRUE(ComputeProgramDirectory());
    EXPECT_EQ(std::filesystem::path(ProgramDirectory()), std::filesystem::canonical(KV_BIN_DIR));
}

TEST(ProgramDirectory, StartUpLoadsTivalaMsgFromIt) {
    const test::TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    std::vector<std::string> texts(kCatalogueMessageCount, "t");
    // Index 4 is message 5, as messages count from 1; the other texts are "t", so a shift by one
    // would show.
    texts[4] = "five";
    std::ofstream(folder / "TIVALA.MSG", std::ios::binary)
        << EncodeCatalogue({"TIVALA", 1, "en", texts});

    SetProgramDirectoryFromPath((folder / "kvedit").string());
    MessageCatalogue* catalogue = nullptr;
    ASSERT_EQ(LoadMessageCatalogue(&catalogue), kCatalogueLoaded);
    EXPECT_STREQ(catalogue->texts[5], "five");
    FreeMessageCatalogue(catalogue);

    // The folder "empty" is not created, so there is no catalogue to open. The variable was used
    // for the load above and must come back null.
    SetProgramDirectoryFromPath((folder / "empty" / "kvedit").string());
    EXPECT_EQ(LoadMessageCatalogue(&catalogue), kCatalogueNotReadable);
    EXPECT_EQ(catalogue, nullptr);

    ComputeProgramDirectory();
}

} // namespace
} // namespace kv
