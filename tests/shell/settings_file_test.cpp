#include "last_error.h"
#include "settings_block.h"
#include "settings_file.h"
#include "temp_folder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

void SetPath(SettingsPath& path, const char* text) {
    path.fill('\0');
    std::strncpy(path.data(), text, path.size());
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = SettingsFilePath(directory_.string());
        LastError = 0;
        SetLastFileName("");
    }
    test::TempFolder folder_;
    const fs::path& directory_ = folder_.path();
    std::string path_;
};

TEST(SettingsImageTest, FieldsSitAtTheirOffsetsLittleEndian) {
    SettingsBlock settings{};
    SetPath(settings.recentFiles[0], "/a/newest.gif");
    SetPath(settings.recentFiles[1], "/b/middle.gif");
    SetPath(settings.recentFiles[2], "/c/oldest.gif");
    SetPath(settings.reservedPath, "reserved");
    settings.lastDrive = 'D';
    settings.lastDriveEnd = 0;
    settings.spare = 7;
    SetPath(settings.lastDirectory, "/home/user/");
    settings.initialZoom = 0x04030201;
    settings.panelFlags = 0x0A0B0C0D;
    settings.gridStepX = 0x1234;
    settings.gridStepY = -2;

    const SettingsImage image = EncodeSettings(settings);
    ASSERT_EQ(image.size(), 1295u);
    auto textAt = [&](int offset) {
        return std::string(reinterpret_cast<const char*>(&image[offset]));
    };
    EXPECT_EQ(textAt(0), "/a/newest.gif");
    EXPECT_EQ(textAt(256), "/b/middle.gif");
    EXPECT_EQ(textAt(512), "/c/oldest.gif");
    EXPECT_EQ(textAt(768), "reserved");
    EXPECT_EQ(image[1024], 'D');
    EXPECT_EQ(image[1026], 7);
    EXPECT_EQ(textAt(1027), "/home/user/");
    const std::vector<uint8_t> tail(image.begin() + 1283, image.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x0D, 0x0C, 0x0B, 0x0A, 0x34,
                                          0x12, 0xFE, 0xFF}));
}

TEST(SettingsImageTest, DecodeEncodeKeepsEveryByte) {
    // Bytes after a text's terminator carry no meaning but go back to the file unchanged.
    SettingsImage image{};
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    EXPECT_EQ(EncodeSettings(DecodeSettings(image)), image);
}

TEST(SettingsImageTest, DefaultsOfAFirstStart) {
    const SettingsImage image = EncodeSettings(DefaultSettings());
    SettingsImage expected{};
    expected[1024] = 'C';
    expected[1283] = 1;
    expected[1287] = 0xFF;
    expected[1288] = 0x07;
    expected[1291] = 2;
    expected[1293] = 2;
    EXPECT_EQ(image, expected);
}

TEST(SettingsNormalizeTest, OutOfRangeValuesBecomeUsable) {
    struct Case {
        int32_t zoom;
        int16_t stepX;
        int16_t stepY;
        int32_t expectedZoom;
        int16_t expectedStepX;
        int16_t expectedStepY;
    };
    const Case cases[] = {
        {0, 1, 99, 0, 1, 99},
        {3, 2, 2, 3, 2, 2},
        {4, 0, 0, 1, 2, 2},
        {-1, -5, 1, 1, 2, 1},
        {0x00010002, 2, -32768, 2, 2, 2}, // only the low 16 bits count
        {0x0000FFFF, 3, 3, 1, 3, 3},      // low 16 bits are -1
    };
    for (const Case& c : cases) {
        SettingsBlock settings = DefaultSettings();
        settings.initialZoom = c.zoom;
        settings.gridStepX = c.stepX;
        settings.gridStepY = c.stepY;
        NormalizeSettings(settings);
        EXPECT_EQ(settings.initialZoom, c.expectedZoom) << "zoom " << c.zoom;
        EXPECT_EQ(settings.gridStepX, c.expectedStepX) << "step " << c.stepX;
        EXPECT_EQ(settings.gridStepY, c.expectedStepY) << "step " << c.stepY;
    }
}

TEST(SettingsNormalizeTest, UnterminatedTextIsCutAtItsLastByte) {
    SettingsBlock settings = DefaultSettings();
    settings.recentFiles[1].fill('x');
    settings.lastDirectory.fill('d');
    settings.reservedPath.fill('r');
    SetPath(settings.recentFiles[0], "/kept.gif");
    settings.recentFiles[0][200] = 'q'; // after the terminator: left alone
    NormalizeSettings(settings);
    EXPECT_EQ(std::strlen(settings.recentFiles[1].data()), 255u);
    EXPECT_EQ(std::strlen(settings.lastDirectory.data()), 255u);
    EXPECT_EQ(std::strlen(settings.reservedPath.data()), 255u);
    EXPECT_STREQ(settings.recentFiles[0].data(), "/kept.gif");
    EXPECT_EQ(settings.recentFiles[0][200], 'q');
}

TEST_F(SettingsFileTest, WrittenFileReadsBackWhole) {
    SettingsBlock settings = DefaultSettings();
    SetPath(settings.recentFiles[0], "/tmp/anim.gif");
    settings.panelFlags = 0x155;
    ASSERT_EQ(WriteSettingsFile(path_, settings), 0);
    const std::vector<uint8_t> bytes = ReadBytes(path_);
    const SettingsImage image = EncodeSettings(settings);
    EXPECT_EQ(bytes, std::vector<uint8_t>(image.begin(), image.end()));

    SettingsBlock read{};
    EXPECT_EQ(ReadSettingsFile(path_, read), SettingsReadResult::Read);
    EXPECT_EQ(EncodeSettings(read), image);
    EXPECT_EQ(LastError, 0);
}

TEST_F(SettingsFileTest, MissingFileIsNotAnError) {
    SettingsBlock settings = DefaultSettings();
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Missing);
    EXPECT_EQ(LastError, 0);
    EXPECT_STREQ(LastFileName, "");
}

TEST_F(SettingsFileTest, ShortFileKeepsItsBytesAndReportsARead) {
    std::vector<uint8_t> bytes(1000, 0);
    std::memcpy(bytes.data(), "/short/file.gif", 15);
    bytes[999] = 0xAB;
    WriteBytes(path_, bytes);
    SettingsBlock settings = DefaultSettings();
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Short);
    EXPECT_EQ(LastError, kErrRead);
    EXPECT_EQ(std::string(LastFileName), path_);
    EXPECT_STREQ(settings.recentFiles[0].data(), "/short/file.gif");
    EXPECT_EQ(static_cast<uint8_t>(settings.reservedPath[999 - 768]), 0xAB);
    EXPECT_EQ(settings.panelFlags, 0); // not read: zero, no default
    EXPECT_EQ(settings.lastDrive, 0);
}

TEST_F(SettingsFileTest, LongerFileUsesItsFirstBytes) {
    SettingsImage image = EncodeSettings(DefaultSettings());
    std::vector<uint8_t> bytes(image.begin(), image.end());
    bytes.resize(1400, 0xEE);
    WriteBytes(path_, bytes);
    SettingsBlock settings{};
    EXPECT_EQ(ReadSettingsFile(path_, settings), SettingsReadResult::Read);
    EXPECT_EQ(EncodeSettings(settings), image);
}

TEST_F(SettingsFileTest, WriteFailuresNameTheFile) {
    struct Case {
        std::string path;
        int code;
    };
    const Case cases[] = {
        {(directory_ / "no such folder" / "KELVA.CFG").string(), 4},
        {"/dev/full", 3}, // opens, but nothing can be stored
    };
    for (const Case& c : cases) {
        LastError = 0;
        EXPECT_EQ(WriteSettingsFile(c.path, DefaultSettings()), c.code) << c.path;
        EXPECT_EQ(LastError, c.code);
        EXPECT_EQ(std::string(LastFileName), c.path);
    }
}

} // namespace
} // namespace kv
