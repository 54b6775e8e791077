// Which catalogue file the editor loads: the folder that holds TIVALA.MSG,
// beside the program or in an installed tree's data folder, and there the
// edition of the user's language when there is one.

#include "catalogue_location.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(CatalogueLocation, TheFolderHoldingTivalaMsgThenTheLanguageEdition) {
    const std::string bin = "/p/bin";
    const std::string share = bin + "/" + kInstalledDataFolder;
    const struct {
        const char* name;
        std::set<std::string> files;
        const char* language;
        std::string chosen;
    } cases[] = {
        {"build folder, French",
         {bin + "/TIVALA.MSG", bin + "/TIVALA.fr.MSG"},
         "fr",
         bin + "/TIVALA.fr.MSG"},
        {"build folder, German",
         {bin + "/TIVALA.MSG", bin + "/TIVALA.fr.MSG"},
         "de",
         bin + "/TIVALA.MSG"},
        {"build folder, no language",
         {bin + "/TIVALA.MSG", bin + "/TIVALA.fr.MSG"},
         "",
         bin + "/TIVALA.MSG"},
        {"installed, French",
         {share + "/TIVALA.MSG", share + "/TIVALA.fr.MSG"},
         "fr",
         share + "/TIVALA.fr.MSG"},
        {"installed, German",
         {share + "/TIVALA.MSG", share + "/TIVALA.fr.MSG"},
         "de",
         share + "/TIVALA.MSG"},
        // A catalogue beside the program wins, and its folder is taken whole.
        {"both",
         {bin + "/TIVALA.MSG", share + "/TIVALA.MSG", share + "/TIVALA.fr.MSG"},
         "fr",
         bin + "/TIVALA.MSG"},
        // An edition alone does not make a catalogue folder.
        {"edition alone",
         {bin + "/TIVALA.fr.MSG", share + "/TIVALA.MSG"},
         "fr",
         share + "/TIVALA.MSG"},
        {"nothing anywhere", {}, "fr", bin + "/TIVALA.MSG"},
    };
    for (const auto& c : cases) {
        const auto isFile = [&](const std::string& path) { return c.files.count(path) > 0; };
        EXPECT_EQ(ChooseCataloguePath(bin, c.language, isFile), c.chosen) << c.name;
    }
}

TEST(CatalogueLocation, InstalledTreeOnDisk) {
    const test::TempFolder temp;
    const fs::path bin = temp.path() / "bin";
    const fs::path share = bin / kInstalledDataFolder;
    fs::create_directories(bin);
    fs::create_directories(share);
    std::ofstream(share / "TIVALA.MSG") << "en";
    std::ofstream(share / "TIVALA.fr.MSG") << "fr";
    // A folder with a catalogue's name is no catalogue.
    fs::create_directories(share / "TIVALA.de.MSG");

    const auto chosen = [&](const char* language) {
        return fs::path(ChooseCataloguePath(bin.string(), language));
    };
    EXPECT_TRUE(fs::equivalent(chosen("fr"), share / "TIVALA.fr.MSG"));
    EXPECT_TRUE(fs::equivalent(chosen("de"), share / "TIVALA.MSG"));
    EXPECT_TRUE(fs::equivalent(chosen(""), share / "TIVALA.MSG"));

    std::ofstream(bin / "TIVALA.MSG") << "beside";
    EXPECT_TRUE(fs::equivalent(chosen("fr"), bin / "TIVALA.MSG"));
}

} // namespace
} // namespace kv
