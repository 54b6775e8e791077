/*
 * Covers the editor's start: loading the message catalogue, and ending early on -c. The catalogue
 * tests call LoadCatalogueOrExplain while scripted services record message boxes instead of
 * showing them. Catalogue is a global shared with other tests, so these tests put the earlier
 * pointer back after replacing it. The last test runs a copy of the real program as a separate
 * process.
 */
#include "editor_startup.h"
#include "message_catalogue.h"
#include "scripted_system_services.h"
#include "shell_test_support.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kv {
namespace {

TEST(StartupTest, BrokenCatalogueExplainsItselfAndEnds) {
    test::TempFolder folder;
    const std::string built = std::string(KV_BIN_DIR) + "/TIVALA.MSG";
    std::vector<unsigned char> good = test::ReadBytes(built);
    // Guards the edits below, which touch bytes 0 and 4 and drop the last one.
    if (good.size() < 16) {
        FAIL() << "TIVALA.MSG is not built beside kvedit";
    }
    std::vector<unsigned char> badSignature = good;
    // Flipping every bit guarantees a different byte whatever the signature holds.
    badSignature[0] ^= 0xFF;
    std::vector<unsigned char> truncated(good.begin(), good.end() - 1);
    std::vector<unsigned char> otherProgram = good;
    otherProgram[4] = 'X'; // the program name, after the signature and the compiler version

    struct Case {
        const char* name;
        const std::vector<unsigned char>* bytes; // nullptr: no file
        const char* text;
    };
    const Case cases[] = {
        {"missing", nullptr, "TIVALA.MSG not open"},
        {"truncated", &truncated, "TIVALA.MSG not open"},
        {"bad signature", &badSignature, "Bad TIVALA.MSG"},
        {"another program", &otherProgram, "Bad TIVALA.MSG"},
    };
    MessageCatalogue* const loaded = Catalogue;
    for (const Case& c : cases) {
        const std::filesystem::path path = folder.path() / "TIVALA.MSG";
        // Removes the file of the case before, so that a case without bytes really finds none.
        std::filesystem::remove(path);
        if (c.bytes != nullptr) {
            test::WriteBytesTo(path, *c.bytes);
        }
        // Made anew for each case, so the count of boxes starts at zero.
        ScopedScriptedServices scripted;
        EXPECT_EQ(LoadCatalogueOrExplain(path.string()), 1) << c.name;
        ASSERT_EQ(scripted.services.shownBoxes.size(), 1u) << c.name;
        const ShownMessageBox& box = scripted.services.shownBoxes[0];
        EXPECT_EQ(box.text, c.text) << c.name;
        EXPECT_EQ(box.caption, "error");
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.style, 0x4020u);
        EXPECT_EQ(Catalogue, nullptr) << c.name;
        // A failed load leaves the global null; the saved pointer goes back for the next case and
        // for later tests.
        Catalogue = loaded;
    }
}

TEST(StartupTest, GoodCatalogueLoadsWithoutABox) {
    const std::string built = std::string(KV_BIN_DIR) + "/TIVALA.MSG";
    if (test::ReadBytes(built).empty()) {
        FAIL() << "TIVALA.MSG is not built beside kvedit";
    }
    MessageCatalogue* const loaded = Catalogue;
    ScopedScriptedServices scripted;
    EXPECT_EQ(LoadCatalogueOrExplain(built), 0);
    EXPECT_TRUE(scripted.services.shownBoxes.empty());
    EXPECT_STRNE(MessageText(133), "");
    // The new catalogue is freed only when an earlier one can take its place. Otherwise it stays
    // loaded, for later tests to use.
    if (loaded != nullptr) {
        FreeMessageCatalogue(Catalogue);
        Catalogue = loaded;
    }
}

// The program itself, copied where there is no catalogue: with -c it ends at
// once, before it would look for the catalogue or write any settings.
TEST(StartupTest, HyphenCEndsTheProgramBeforeAnything) {
    test::TempFolder folder;
    const std::filesystem::path program = folder.path() / "kvedit";
    std::filesystem::copy_file(std::string(KV_BIN_DIR) + "/kvedit", program);
    // The quotes keep a folder name with spaces in one piece, and the extra x shows that the
    // argument need only begin with -c.
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + program.string() + "' -cx";
    const int status = std::system(command.c_str());
    // The result of system is a wait status: the exit code in it means something only if the
    // process ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KELVA.CFG"));
}

} // namespace
} // namespace kv
