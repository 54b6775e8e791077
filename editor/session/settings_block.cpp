/*
 * Converts the settings between a struct and the fixed byte image of the configuration file, and
 * packs newer preferences into bytes the old layout left spare. Decoding copies fields without
 * checking them, so NormalizeSettings has to run on values read from a file before the zoom and
 * grid steps are relied on. The writing mode and the pixel grid are bits of spare, while the onion
 * skin and frame budget are marked records at the end of reservedPath. Their getters fall back to
 * defaults when a mark is absent, and their setters change only the struct, which reaches the
 * image through EncodeSettings.
 */
#include "settings_block.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kv {

namespace {

// Shifting out one byte at a time makes the result independent of the machine's byte order: 0x0102
// with width 2 is stored as 02 01. The caller must keep offset + width within the image, as
// nothing is checked here.
void PutLittleEndian(SettingsImage& image, int offset, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t GetLittleEndian(const SettingsImage& image, int offset, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        // The byte is widened before the shift, since a byte of 0x80 or more moved up 24 places
        // would not fit a signed int.
        value |= static_cast<uint32_t>(image[offset + i]) << (8 * i);
    }
    return value;
}

// Copies all 256 bytes rather than stopping at the terminator; the records in reservedPath lie
// behind it and would otherwise be lost.
void PutPath(SettingsImage& image, int offset, const SettingsPath& path) {
    std::memcpy(image.data() + offset, path.data(), kSettingsPathSize);
}

void GetPath(const SettingsImage& image, int offset, SettingsPath& path) {
    std::memcpy(path.data(), image.data() + offset, kSettingsPathSize);
}

// The onion skin's record at the end of reservedPath: a mark, then the
// frames before, the frames after and the opacity.
constexpr size_t kOnionRecordOffset = kSettingsPathSize - 5;
constexpr char kOnionMark[2] = {'K', 'V'};
// The frame budget's record before it: a mark, then the MiB, 4 bytes
// little-endian.
constexpr size_t kBudgetRecordOffset = kOnionRecordOffset - 6;
constexpr char kBudgetMark[2] = {'F', 'B'};

void TerminatePath(SettingsPath& path) {
    if (std::find(path.begin(), path.end(), '\0') == path.end()) {
        path.back() = '\0';
    }
}

// Whether the (unused) text of reservedPath ends before offset, where a
// record may then lie.
bool TextEndsBefore(const SettingsPath& path, size_t offset) {
    // Without a terminator find returns the end, a distance of 256, so the answer is false for
    // either record. A terminator exactly at offset also gives false, because the record's first
    // byte would then be that zero.
    return std::find(path.begin(), path.end(), '\0') - path.begin() <
           static_cast<std::ptrdiff_t>(offset);
}

// Makes room for the records: nothing uses the text.
void EndTextBeforeRecords(SettingsPath& path) {
    // Both setters use the lower offset, 245, so writing either record leaves room for the other.
    // Only the first byte is cleared, which keeps a record already present.
    if (!TextEndsBefore(path, kBudgetRecordOffset)) {
        path[0] = '\0';
    }
}

} // namespace

// Goes field by field because the image is packed: initialZoom sits at the odd offset 1283, where
// a struct in memory would have padding. The fields cover all 1295 bytes, so decoding and encoding
// again gives back the same image.
SettingsImage EncodeSettings(const SettingsBlock& settings) {
    SettingsImage image{};
    for (int i = 0; i < kRecentFileCount; ++i) {
        PutPath(image, kRecentFilesOffset + i * kSettingsPathSize, settings.recentFiles[i]);
    }
    PutPath(image, kReservedPathOffset, settings.reservedPath);
    image[kLastDriveOffset] = static_cast<uint8_t>(settings.lastDrive);
    image[kLastDriveEndOffset] = static_cast<uint8_t>(settings.lastDriveEnd);
    image[kSpareOffset] = static_cast<uint8_t>(settings.spare);
    PutPath(image, kLastDirectoryOffset, settings.lastDirectory);
    PutLittleEndian(image, kInitialZoomOffset, static_cast<uint32_t>(settings.initialZoom), 4);
    PutLittleEndian(image, kPanelFlagsOffset, static_cast<uint32_t>(settings.panelFlags), 4);
    PutLittleEndian(image, kGridStepXOffset, static_cast<uint16_t>(settings.gridStepX), 2);
    PutLittleEndian(image, kGridStepYOffset, static_cast<uint16_t>(settings.gridStepY), 2);
    return image;
}

SettingsBlock DecodeSettings(const SettingsImage& image) {
    SettingsBlock settings{};
    for (int i = 0; i < kRecentFileCount; ++i) {
        GetPath(image, kRecentFilesOffset + i * kSettingsPathSize, settings.recentFiles[i]);
    }
    GetPath(image, kReservedPathOffset, settings.reservedPath);
    settings.lastDrive = static_cast<char>(image[kLastDriveOffset]);
    settings.lastDriveEnd = static_cast<char>(image[kLastDriveEndOffset]);
    settings.spare = static_cast<char>(image[kSpareOffset]);
    GetPath(image, kLastDirectoryOffset, settings.lastDirectory);
    settings.initialZoom = static_cast<int32_t>(GetLittleEndian(image, kInitialZoomOffset, 4));
    settings.panelFlags = static_cast<int32_t>(GetLittleEndian(image, kPanelFlagsOffset, 4));
    // The 2-byte value arrives without a sign, and the cast restores it: FF FF reads as 65535 and
    // becomes -1, which NormalizeSettings then replaces.
    settings.gridStepX = static_cast<int16_t>(GetLittleEndian(image, kGridStepXOffset, 2));
    settings.gridStepY = static_cast<int16_t>(GetLittleEndian(image, kGridStepYOffset, 2));
    return settings;
}

SettingsBlock DefaultSettings() {
    // The zeroed block has no marks in reservedPath and no bits in spare, so the preference
    // getters return their own defaults for it.
    SettingsBlock settings{};
    settings.lastDrive = 'C';
    settings.initialZoom = 1;
    settings.panelFlags = kPanelAll;
    settings.gridStepX = 2;
    settings.gridStepY = 2;
    return settings;
}

int ZoomChoice(const SettingsBlock& settings) {
    // The upper half is ignored: 0x00010002 gives 2, and 0x0000FFFF gives -1.
    return static_cast<int16_t>(settings.initialZoom & 0xFFFF);
}

void NormalizeSettings(SettingsBlock& settings) {
    for (SettingsPath& path : settings.recentFiles) {
        TerminatePath(path);
    }
    TerminatePath(settings.reservedPath);
    TerminatePath(settings.lastDirectory);
    const int zoom = ZoomChoice(settings);
    // Storing the result also drops the upper 16 bits, so 0x00010002 becomes plain 2.
    settings.initialZoom = (zoom >= 0 && zoom <= 3) ? zoom : 1;
    // A step of 0 would divide by zero wherever the grid is drawn or snapped to.
    if (settings.gridStepX < 1) {
        settings.gridStepX = 2;
    }
    if (settings.gridStepY < 1) {
        settings.gridStepY = 2;
    }
}

GifWriteMode SavingWriteMode(const SettingsBlock& settings) {
    return (uint8_t(settings.spare) & kSpareExactWriter) != 0 ? GifWriteMode::kExact
                                                              : GifWriteMode::kUnchangedTransparent;
}

void SetSavingWriteMode(SettingsBlock& settings, GifWriteMode mode) {
    // Goes through uint8_t because char may be signed; the mask clears this one bit and carries
    // the others over.
    const uint8_t others = uint8_t(settings.spare) & uint8_t(~kSpareExactWriter);
    settings.spare = char(mode == GifWriteMode::kExact ? others | kSpareExactWriter : others);
}

ViewPreferences ViewPreferencesOf(const SettingsBlock& settings) {
    ViewPreferences preferences;
    preferences.pixelGrid = (uint8_t(settings.spare) & kSparePixelGrid) != 0;
    const SettingsPath& path = settings.reservedPath;
    const auto* record = reinterpret_cast<const uint8_t*>(path.data()) + kOnionRecordOffset;
    // The pixel grid is already set at this point, so returning early loses only the onion skin's
    // numbers.
    if (!TextEndsBefore(path, kOnionRecordOffset) || record[0] != uint8_t(kOnionMark[0]) ||
        record[1] != uint8_t(kOnionMark[1])) {
        return preferences;
    }
    const int32_t before = record[2];
    const int32_t after = record[3];
    const int32_t opacity = record[4];
    // The three numbers are taken together or not at all, so one bad byte brings back all three
    // defaults. The frame counts need no lower check, being read from unsigned bytes.
    if (before <= kOnionFramesMax && after <= kOnionFramesMax && opacity >= kOnionOpacityMin &&
        opacity <= kOnionOpacityMax) {
        preferences.onionBefore = before;
        preferences.onionAfter = after;
        preferences.onionOpacity = opacity;
    }
    return preferences;
}

void SetViewPreferences(SettingsBlock& settings, const ViewPreferences& preferences) {
    const uint8_t others = uint8_t(settings.spare) & uint8_t(~kSparePixelGrid);
    settings.spare = char(preferences.pixelGrid ? others | kSparePixelGrid : others);
    SettingsPath& path = settings.reservedPath;
    // Must come before the record is written, or text running into it would make the getter ignore
    // the record.
    EndTextBeforeRecords(path);
    auto* record = reinterpret_cast<uint8_t*>(path.data()) + kOnionRecordOffset;
    record[0] = uint8_t(kOnionMark[0]);
    record[1] = uint8_t(kOnionMark[1]);
    // Clamping comes before the narrowing to a byte, where 300 would otherwise turn into 44. It
    // also ensures that what is stored passes the getter's range check.
    record[2] = uint8_t(std::clamp(preferences.onionBefore, 0, kOnionFramesMax));
    record[3] = uint8_t(std::clamp(preferences.onionAfter, 0, kOnionFramesMax));
    record[4] = uint8_t(std::clamp(preferences.onionOpacity, kOnionOpacityMin, kOnionOpacityMax));
}

uint32_t FrameBudgetMiBOf(const SettingsBlock& settings) {
    const SettingsPath& path = settings.reservedPath;
    const auto* record = reinterpret_cast<const uint8_t*>(path.data()) + kBudgetRecordOffset;
    if (!TextEndsBefore(path, kBudgetRecordOffset) || record[0] != uint8_t(kBudgetMark[0]) ||
        record[1] != uint8_t(kBudgetMark[1])) {
        return 0;
    }
    // Lowest byte first: 00 02 00 00 gives 2 << 8, a budget of 512 MiB.
    return uint32_t(record[2]) | uint32_t(record[3]) << 8 | uint32_t(record[4]) << 16 |
           uint32_t(record[5]) << 24;
}

void SetFrameBudgetMiB(SettingsBlock& settings, uint32_t mebibytes) {
    SettingsPath& path = settings.reservedPath;
    EndTextBeforeRecords(path);
    auto* record = reinterpret_cast<uint8_t*>(path.data()) + kBudgetRecordOffset;
    record[0] = uint8_t(kBudgetMark[0]);
    record[1] = uint8_t(kBudgetMark[1]);
    for (int i = 0; i < 4; ++i) {
        // Fills bytes 247 to 250 of the path, ending just before the onion skin's mark at 251.
        record[2 + i] = uint8_t(mebibytes >> (8 * i));
    }
}

} // namespace kv
