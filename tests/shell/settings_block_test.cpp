/*
 * Pins the byte layout of the settings file and the rules that make a decoded block usable.
 * Settings travel from SettingsBlock through EncodeSettings to a 1295-byte image and back through
 * DecodeSettings, which changes nothing. NormalizeSettings is a separate step after decoding that
 * cuts unterminated texts and replaces numbers out of range. The write mode, the view preferences
 * and the frame budget have no fields of their own: they share the spare byte and the end of
 * reservedPath, so each setter must leave its neighbours' bits and bytes alone.
 */
#include "settings_block.h"
#include "shell_test_support.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Each field gets a value that can be told from the others, so a shifted or swapped field shows.
// Four paths of 256 bytes, three single bytes, a fifth path and 12 bytes of numbers add up to 1024
// + 3 + 256 + 12 = 1295.
TEST(SettingsImageTest, FieldsSitAtTheirOffsetsLittleEndian) {
    SettingsBlock settings{};
    test::SetSettingsPath(settings.recentFiles[0], "/a/newest.gif");
    test::SetSettingsPath(settings.recentFiles[1], "/b/middle.gif");
    test::SetSettingsPath(settings.recentFiles[2], "/c/oldest.gif");
    test::SetSettingsPath(settings.reservedPath, "reserved");
    settings.lastDrive = 'D';
    settings.lastDriveEnd = 0;
    settings.spare = 7;
    test::SetSettingsPath(settings.lastDirectory, "/home/user/");
    // Four different bytes reveal the byte order: 0x04030201 must appear in the file as 01 02 03
    // 04.
    settings.initialZoom = 0x04030201;
    settings.panelFlags = 0x0A0B0C0D;
    settings.gridStepX = 0x1234;
    // A negative step checks the two's complement form: -2 is 0xFFFE, stored as FE FF.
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
    // The numbers start at 1283: four bytes of zoom, four of panel flags, then two for each grid
    // step.
    const std::vector<uint8_t> tail(image.begin() + 1283, image.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x0D, 0x0C, 0x0B, 0x0A, 0x34,
                                          0x12, 0xFE, 0xFF}));
}

TEST(SettingsImageTest, DecodeEncodeKeepsEveryByte) {
    // Bytes after a text's terminator carry no meaning but go back to the file unchanged.
    SettingsImage image{};
    for (size_t i = 0; i < image.size(); ++i) {
        // The pattern puts a zero inside the text fields: at i = 219 the sum is 1536, which is 0
        // in a byte. The 36 bytes of the first path after it are nonzero, so a codec that stopped
        // at the terminator would lose them.
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    EXPECT_EQ(EncodeSettings(DecodeSettings(image)), image);
}

// Bytes not named here must be zero. The two at 1287 and 1288 make the panel flags 0x07FF, and the
// zoom is 1 with both grid steps 2.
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

TEST(SettingsImageTest, SavingWriteModeIsOneBitOfTheSpareByte) {
    // Files from before the choice existed hold 0 there: unchanged pixels
    // are then written as transparent.
    struct Case {
        // The whole spare byte as a file holds it. In 0xFE every bit but the lowest is set, which
        // must still read as unchanged-transparent and become 0xFF once exact is chosen.
        uint8_t stored;
        GifWriteMode read;
        GifWriteMode chosen;
        uint8_t storedAfter; // other bits stay as they were
    };
    const Case cases[] = {
        {0x00, GifWriteMode::kUnchangedTransparent, GifWriteMode::kExact, 0x01},
        {0x01, GifWriteMode::kExact, GifWriteMode::kUnchangedTransparent, 0x00},
        {0xFE, GifWriteMode::kUnchangedTransparent, GifWriteMode::kExact, 0xFF},
        {0x81, GifWriteMode::kExact, GifWriteMode::kUnchangedTransparent, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stored));
        SettingsImage image = EncodeSettings(DefaultSettings());
        // The byte is patched into the image, so it takes the same way through decoding and
        // normalising as one read from a file.
        image[1026] = c.stored;
        SettingsBlock settings = DecodeSettings(image);
        NormalizeSettings(settings);
        EXPECT_EQ(SavingWriteMode(settings), c.read);
        SetSavingWriteMode(settings, c.chosen);
        EXPECT_EQ(EncodeSettings(settings)[1026], c.storedAfter);
    }
    EXPECT_EQ(SavingWriteMode(DefaultSettings()), GifWriteMode::kUnchangedTransparent);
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
    // A zoom outside 0 to 3 becomes 1 and a step below 1 becomes 2, each field judged on its own:
    // in the fourth row stepX changes from -5 to 2 while stepY keeps its 1. The zoom 0x00010002 is
    // 65538 as a whole, yet its low half gives a valid 2.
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
    // All 256 bytes are filled, so the field has no terminator and strlen would run past it.
    // Normalising must put a zero in the last byte, which leaves 255 characters.
    settings.recentFiles[1].fill('x');
    settings.lastDirectory.fill('d');
    settings.reservedPath.fill('r');
    test::SetSettingsPath(settings.recentFiles[0], "/kept.gif");
    settings.recentFiles[0][200] = 'q'; // after the terminator: left alone
    NormalizeSettings(settings);
    EXPECT_EQ(std::strlen(settings.recentFiles[1].data()), 255u);
    EXPECT_EQ(std::strlen(settings.lastDirectory.data()), 255u);
    EXPECT_EQ(std::strlen(settings.reservedPath.data()), 255u);
    EXPECT_STREQ(settings.recentFiles[0].data(), "/kept.gif");
    EXPECT_EQ(settings.recentFiles[0][200], 'q');
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// The painting aids live where files of earlier versions hold zeros (a bit
// of spare, the end of reservedPath behind a mark): such files give the
// defaults, a file written now keeps them, and the other bytes stay as read.
TEST(ViewPreferencesTest, TheyRoundTripAndOldOrForeignBytesGiveTheDefaults) {
    const ViewPreferences defaults{};
    EXPECT_EQ(ViewPreferencesOf(DefaultSettings()), defaults);

    SettingsBlock settings = DefaultSettings();
    // Two other bits are set beforehand, so the check of spare below shows that switching the
    // pixel grid on disturbs neither.
    settings.spare = char(kSpareExactWriter | 0x80);
    const ViewPreferences chosen{true, 3, 0, 55};
    SetViewPreferences(settings, chosen);
    const SettingsImage image = EncodeSettings(settings);
    ASSERT_EQ(image.size(), size_t(kSettingsFileSize));
    SettingsBlock read = DecodeSettings(image);
    // The record reaches the last byte of reservedPath, the one normalising overwrites in an
    // unterminated text. It survives because the text ends at byte 0.
    NormalizeSettings(read);
    EXPECT_EQ(ViewPreferencesOf(read), chosen);
    EXPECT_EQ(uint8_t(read.spare), kSpareExactWriter | kSparePixelGrid | 0x80);
    EXPECT_EQ(SavingWriteMode(read), GifWriteMode::kExact);
    EXPECT_EQ(read.reservedPath[0], '\0');

    struct Case {
        const char* name;
        size_t offset; // in reservedPath
        char value;
    };
    const Case foreign[] = {
        {"a text reaching into the record", 0, 'x'}, {"no mark", 251, 'Q'},
        {"too many frames before", 253, 9},          {"too many frames after", 254, 6},
        {"opacity out of range", 255, 100},
    };
    for (const Case& c : foreign) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the valid block, so only one thing is wrong at a time.
        SettingsBlock changed = read;
        if (c.offset == 0) {
            // Fills bytes 0 to 252 and stops just before the frame counts at 253 and 254 and the
            // opacity at 255. Those values stay valid, so the record is refused only because text
            // runs into it.
            std::memset(changed.reservedPath.data(), 'x', 253);
        } else {
            changed.reservedPath[c.offset] = c.value;
        }
        // One bad value discards the whole onion record, not just that value. The pixel grid is a
        // bit of spare, so it stays on.
        const ViewPreferences seen = ViewPreferencesOf(changed);
        EXPECT_EQ(seen.onionBefore, defaults.onionBefore);
        EXPECT_EQ(seen.onionAfter, defaults.onionAfter);
        EXPECT_EQ(seen.onionOpacity, defaults.onionOpacity);
        EXPECT_TRUE(seen.pixelGrid);
    }

    // Out-of-range choices are stored within range.
    SetViewPreferences(settings, ViewPreferences{false, 99, -1, 0});
    // The setter clamps: 99 frames become the maximum, -1 becomes 0 and an opacity of 0 becomes
    // the minimum.
    EXPECT_EQ(ViewPreferencesOf(settings),
              (ViewPreferences{false, kOnionFramesMax, 0, kOnionOpacityMin}));
    EXPECT_EQ(uint8_t(settings.spare), kSpareExactWriter | 0x80);
}

// The frame budget lies beside the onion skin's record: each keeps the
// other, a file of an earlier version (no mark) or a text reaching into it
// gives 0 (the machine's default), and the whole 32 bits survive the file.
TEST(FrameBudgetSettingTest, ItRoundTripsBesideTheViewPreferences) {
    EXPECT_EQ(FrameBudgetMiBOf(DefaultSettings()), 0u);
    SettingsBlock settings = DefaultSettings();
    const ViewPreferences view{true, 4, 2, 60};
    SetViewPreferences(settings, view);
    // 0x12345678 has four different bytes, so a lost or swapped one shows. The 0 comes last to
    // prove that it replaces a budget stored earlier.
    for (const uint32_t mebibytes : {256u, 1u, 0x12345678u, 0u}) {
        SCOPED_TRACE(mebibytes);
        SetFrameBudgetMiB(settings, mebibytes);
        SettingsBlock read = DecodeSettings(EncodeSettings(settings));
        NormalizeSettings(read);
        EXPECT_EQ(FrameBudgetMiBOf(read), mebibytes);
        EXPECT_EQ(ViewPreferencesOf(read), view);
    }
    SetFrameBudgetMiB(settings, 300);
    SettingsBlock foreign = settings;
    // Covers bytes 0 to 245, just far enough to reach the record's mark at 245.
    std::memset(foreign.reservedPath.data(), 'x', 246);
    EXPECT_EQ(FrameBudgetMiBOf(foreign), 0u);
    foreign = settings;
    foreign.reservedPath[245] = 'Q';
    EXPECT_EQ(FrameBudgetMiBOf(foreign), 0u);
    // A long text makes room for the record.
    std::memset(foreign.reservedPath.data(), 'x', 255);
    // The text now runs over the record, which the reader would take as no budget. The setter has
    // to cut the text short for the 300 to be read back.
    SetFrameBudgetMiB(foreign, 300);
    EXPECT_EQ(FrameBudgetMiBOf(foreign), 300u);
}

} // namespace
} // namespace kv
