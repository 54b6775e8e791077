// `cmake --install` of this build into a fresh prefix: the tree a desktop
// needs is there, the installed programs run from it, and the installed
// editor finds its catalogues in it. Only the temporary prefix is written.

#include "catalogue_location.h"
#include "file_bytes.h"
#include "message_catalogue.h"
#include "shell_command.h"
#include "temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

test::CommandRun RunProgram(const std::vector<std::string>& words) {
    std::string command = "env -u DESTDIR QT_QPA_PLATFORM=offscreen";
    for (const std::string& word : words) {
        command += " " + test::ShellQuote(word);
    }
    return test::RunShellCommand(command + " 2>&1");
}

// Width and height of a PNG file from its header chunk; 0 x 0 when it is none.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::ReadBytes(path);
    if (bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') {
        return {0, 0};
    }
    const auto at = [&](size_t k) {
        return uint32_t{bytes[k]} << 24 | uint32_t{bytes[k + 1]} << 16 |
               uint32_t{bytes[k + 2]} << 8 | bytes[k + 3];
    };
    return {at(16), at(20)};
}

// The smallest GIF: one white pel.
const std::vector<uint8_t> kOnePelGif = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                         0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                         0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                         0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

TEST(InstalledTree, HoldsItsFilesAndItsProgramsRunFromIt) {
    const test::TempFolder temp;
    const fs::path prefix = temp.path() / "prefix";
    const test::CommandRun install =
        RunProgram({KV_CMAKE_COMMAND, "--install", KV_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.out;

    const char* const files[] = {
        "bin/kvedit",
        "bin/kvgif",
        "bin/kaltos",
        "share/kvedit/TIVALA.MSG",
        "share/kvedit/TIVALA.fr.MSG",
        "share/applications/kvedit.desktop",
        "share/man/man1/kvedit.1",
        "share/man/man1/kvgif.1",
        "share/man/man1/kaltos.1",
    };
    for (const char* file : files) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    for (const uint32_t size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / name / "apps/kvedit.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }

    const test::CommandRun validate = RunProgram(
        {"desktop-file-validate", (prefix / "share/applications/kvedit.desktop").string()});
    EXPECT_EQ(validate.status, 0) << "desktop-file-validate (desktop-file-utils): " << validate.out;
    EXPECT_EQ(validate.out, "");

    const test::CommandRun ends = RunProgram({(prefix / "bin/kvedit").string(), "-c"});
    EXPECT_EQ(ends.status, 0) << ends.out;

    const fs::path gif = temp.path() / "one.gif";
    test::WriteBytesTo(gif, kOnePelGif);
    const test::CommandRun info =
        RunProgram({(prefix / "bin/kvgif").string(), "info", gif.string()});
    EXPECT_EQ(info.status, 0) << info.out;
    EXPECT_NE(info.out.find("GIF89a"), std::string::npos) << info.out;

    // The installed compiler makes the very catalogue the build made.
    const fs::path compiled = temp.path() / "TIVALA.fr.MSG";
    const test::CommandRun kaltos = RunProgram(
        {(prefix / "bin/kaltos").string(), std::string(KV_SOURCE_DIR) + "/catalogue/tivala.src",
         "fr", "O", compiled.string()});
    EXPECT_EQ(kaltos.status, 0) << kaltos.out;
    EXPECT_EQ(test::ReadBytes(compiled), test::ReadBytes(prefix / "share/kvedit/TIVALA.fr.MSG"));

    // What the installed editor loads for a French and a German user.
    const std::string bin = (prefix / "bin").string();
    const fs::path french = ChooseCataloguePath(bin, "fr");
    EXPECT_TRUE(fs::equivalent(french, prefix / "share/kvedit/TIVALA.fr.MSG")) << french;
    EXPECT_TRUE(fs::equivalent(ChooseCataloguePath(bin, "de"), prefix / "share/kvedit/TIVALA.MSG"));
    MessageCatalogue* catalogue = nullptr;
    EXPECT_EQ(LoadMessageCatalogueFrom(french.c_str(), &catalogue), kCatalogueLoaded);
    FreeMessageCatalogue(catalogue);
}

} // namespace
} // namespace kv
