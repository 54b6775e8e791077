// kvgif with bitmaps: "bmp" exports the first frame, "save" takes a BMP input.

#include "gif_test_files.h"
#include "kvgif_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kBmpFolder = fs::path(KV_FIXTURES_DIR) / "bmp";

int Kvgif(const std::vector<std::string>& arguments) {
    return test::RunKvgif(arguments).status;
}

// Number of pixels ImageMagick finds different between two pictures.
std::string DifferentPixels(const std::string& a, const std::string& b) {
    // compare writes its count to stderr, hence the redirection, and null: drops the difference
    // picture. Callers match the string "0" exactly, so an error message also counts as a
    // difference.
    return test::CommandOutput("compare -metric AE '" + a + "' '" + b + "' null: 2>&1");
}

TEST(KvgifBmpTest, ExportsAndConvertsBitmaps) {
    if (!fs::exists(kBmpFolder)) {
        GTEST_SKIP() << "fixtures folder missing: " << kBmpFolder;
    }
    test::TempFolder dir;
    const std::string pal8 = (kBmpFolder / "pal8.bmp").string();
    const std::string reference = (kBmpFolder / "pal8.png").string();

    // A BMP input, also under an upper-case extension, saved as GIF.
    const std::string upper = dir.File("PAL8.BMP");
    fs::copy_file(pal8, upper);
    // Both inputs write the same pal8.gif, and the export loop further down reads the one left
    // there.
    for (const std::string& input : {pal8, upper}) {
        SCOPED_TRACE(input);
        const std::string gif = dir.File("pal8.gif");
        ASSERT_EQ(Kvgif({"save", input, gif}), 0);
        EXPECT_EQ(DifferentPixels(gif, reference), "0");
    }

    // The first frame back out as a bitmap, with either header.
    struct Case {
        std::vector<std::string> options;
        uint8_t headerSize;
    } cases[] = {{{}, 40}, {{"--os2"}, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.headerSize));
        const std::string bmp = dir.File("out.bmp");
        std::vector<std::string> arguments = {"bmp", dir.File("pal8.gif"), bmp};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Kvgif(arguments), 0);
        std::vector<uint8_t> bytes = test::ReadBytes(bmp);
        ASSERT_GT(bytes.size(), 14u);
        // Byte 14 follows the 14-byte file header and is the low byte of the info header's size:
        // 40 for the Windows header, 12 for the OS/2 one.
        EXPECT_EQ(bytes[14], c.headerSize);
        // The bit depth lies 10 bytes into the short header and 14 into the long one, so at 14 +
        // 10 = 24 or 14 + 14 = 28.
        EXPECT_EQ(bytes[c.headerSize == 12 ? 24 : 28], 8) << "bits per pixel";
        EXPECT_EQ(DifferentPixels(bmp, reference), "0");
    }
}

// Covers a missing GIF, a missing output argument, a missing bitmap and a 32-bit bitmap as input
// for save. Only the last needs the fixtures folder, so the others run without it.
TEST(KvgifBmpTest, RefusalsExitWithStatus1) {
    test::TempFolder dir;
    const std::string out = dir.File("out.bmp");
    EXPECT_EQ(Kvgif({"bmp", dir.File("missing.gif"), out, "--windows"}), 1);
    EXPECT_EQ(Kvgif({"bmp", dir.File("missing.gif")}), 1);
    EXPECT_EQ(Kvgif({"bmp", dir.File("missing.bmp"), out}), 1);
    EXPECT_FALSE(fs::exists(out));
    if (fs::exists(kBmpFolder)) {
        EXPECT_EQ(Kvgif({"save", (kBmpFolder / "rgb32.bmp").string(), dir.File("x.gif")}), 1);
    }
}

} // namespace
} // namespace kv
