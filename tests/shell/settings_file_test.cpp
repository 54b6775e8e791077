/*
 * Checks how a settings block is written to disk and read back, including files of the wrong
 * length. A written file is exactly the encoded image, with nothing around it. Reading reports
 * Read, Short or Missing, and a short file still delivers the bytes it has. Each test works on a
 * path in its own temporary folder.
 */
#include "settings_block.h"
#include "settings_file.h"
#include "shell_test_support.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { path_ = SettingsFilePath(directory_.string()); }
    test::TempFolder folder_;
    // Refers into folder_, so it must be declared after it: members are initialised in the order
    // of their declaration.
    const fs::path& directory_ = folder_.path();
    std::string path_;
};

TEST_F(SettingsFileTest, WrittenFileReadsBackWhole) {
    SettingsBlock settings = DefaultSettings();
    test::SetSettingsPath(settings.recentFiles[0], "/tmp/anim.gif");
    settings.panelFlags = 0x155;
    ASSERT_EQ(WriteSettingsFile(path_, settings).code, kErrNone);
    const std::vector<uint8_t> bytes = test::ReadBytes(path_);
    const SettingsImage image = EncodeSettings(settings);
    EXPECT_EQ(bytes, std::vector<uint8_t>(image.begin(), image.end()));

    // Starts as zeros rather than defaults, so a match can only come from the file.
    SettingsBlock read{};
    EXPECT_EQ(ReadSettingsFile(path_, read), SettingsReadResult::Read);
    EXPECT_EQ(EncodeSettings(read), image);
}

TEST_F(SettingsFileTest, MissingFileIsNotAnError) {
    SettingsBlock settings = DefaultSettings();
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Missing);
}

TEST_F(SettingsFileTest, ShortFileKeepsItsBytes) {
    std::vector<uint8_t> bytes(1000, 0);
    // Copies the 15 characters without a terminator; the zeros already in the vector end the text.
    std::memcpy(bytes.data(), "/short/file.gif", 15);
    bytes[999] = 0xAB;
    test::WriteBytesTo(path_, bytes);
    SettingsBlock settings = DefaultSettings();
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Short);
    EXPECT_STREQ(settings.recentFiles[0].data(), "/short/file.gif");
    // The file's last byte, 999, falls in reservedPath, which starts at 768, so it lands at index
    // 231.
    EXPECT_EQ(static_cast<uint8_t>(settings.reservedPath[999 - 768]), 0xAB);
    EXPECT_EQ(settings.panelFlags, 0); // not read: zero, no default
    EXPECT_EQ(settings.lastDrive, 0);
}

TEST_F(SettingsFileTest, LongerFileUsesItsFirstBytes) {
    SettingsImage image = EncodeSettings(DefaultSettings());
    std::vector<uint8_t> bytes(image.begin(), image.end());
    // Adds 105 bytes beyond the 1295 of the image, which the reader must ignore.
    bytes.resize(1400, 0xEE);
    test::WriteBytesTo(path_, bytes);
    SettingsBlock settings{};
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Read);
    EXPECT_EQ(EncodeSettings(settings), image);
}

TEST_F(SettingsFileTest, WriteFailuresNameTheFile) {
    struct Case {
        std::string path;
        ErrorCode code;
    };
    const Case cases[] = {
        {(directory_ / "no such folder" / "KELVA.CFG").string(), kErrCreate},
        {"/dev/full", kErrWrite}, // opens, but nothing can be stored
    };
    for (const Case& c : cases) {
        const FileResult result = WriteSettingsFile(c.path, DefaultSettings());
        EXPECT_EQ(result.code, c.code) << c.path;
        // The failing path comes back with the code, so the caller can name the file.
        EXPECT_EQ(result.fileName, c.path);
    }
}

} // namespace
} // namespace kv
