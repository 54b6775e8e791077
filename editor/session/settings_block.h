#pragma once
// The user's persistent settings, kept as the exact image of KELVA.CFG:
// 1295 little-endian bytes, no header. The text fields keep all 256 bytes so
// that whatever follows a terminator goes back to the file unchanged.

#include "gif_writer.h"

#include <array>
#include <cstdint>

namespace kv {

constexpr int kSettingsFileSize = 1295;
constexpr int kSettingsPathSize = 256;
constexpr int kRecentFileCount = 3;

// panelFlags bits: which panels a new document window shows, and the hint window.
enum PanelFlag : int32_t {
    kPanelTools = 0x001,
    kPanelMagnifier = 0x002,
    kPanelTimeLine = 0x004,
    kPanelPalette = 0x008,
    kPanelStatusLine = 0x010,
    kPanelBlockList = 0x020,
    kPanelSelection = 0x040,
    kPanelMask = 0x080,
    kPanelGrid = 0x100,
    kPanelFrameRange = 0x200,
    kPanelHints = 0x400,
    kPanelAll = 0x7FF,
};

// spare bits. Files written before any of them had a meaning hold 0 there,
// which keeps each one's default.
enum SpareFlag : uint8_t {
    kSpareExactWriter = 0x01, // saving writes every pixel of each rectangle
    kSparePixelGrid = 0x02,   // the canvas draws lines between pixels when zoomed in
};

using SettingsPath = std::array<char, kSettingsPathSize>;

struct SettingsBlock {
    std::array<SettingsPath, kRecentFileCount> recentFiles; // newest first, empty = none
    SettingsPath reservedPath;                              // kept, used by nothing
    char lastDrive;
    char lastDriveEnd;
    char spare;                 // SpareFlag bits
    SettingsPath lastDirectory; // directory of the last file chosen to open
    int32_t initialZoom;        // 0 to 3
    int32_t panelFlags;
    int16_t gridStepX;
    int16_t gridStepY;
};

using SettingsImage = std::array<uint8_t, kSettingsFileSize>;

// Byte offsets of the fields in the file image.
constexpr int kRecentFilesOffset = 0;
constexpr int kReservedPathOffset = 768;
constexpr int kLastDriveOffset = 1024;
constexpr int kLastDriveEndOffset = 1025;
constexpr int kSpareOffset = 1026;
constexpr int kLastDirectoryOffset = 1027;
constexpr int kInitialZoomOffset = 1283;
constexpr int kPanelFlagsOffset = 1287;
constexpr int kGridStepXOffset = 1291;
constexpr int kGridStepYOffset = 1293;

SettingsImage EncodeSettings(const SettingsBlock& settings);
SettingsBlock DecodeSettings(const SettingsImage& image);

// The settings of a first start: no recent files, drive 'C', zoom choice 1,
// every panel and the hint window on, grid steps 2 × 2. Fields without a
// default (the bytes after each text) are zero.
SettingsBlock DefaultSettings();

// Brings values read from a file into the range the editor can work with:
// a text without terminator is cut at its last byte, a zoom choice outside
// 0 to 3 (low 16 bits, signed) becomes 1, a grid step below 1 becomes 2.
// Valid values are left as they are.
void NormalizeSettings(SettingsBlock& settings);

// The zoom choice as the editor reads it: the low 16 bits, signed.
int ZoomChoice(const SettingsBlock& settings);

// How saving writes GIF files: unchanged pixels as transparent, unless the
// exact writer is chosen.
GifWriteMode SavingWriteMode(const SettingsBlock& settings);
// Chooses it, keeping the other bits of spare as they were read.
void SetSavingWriteMode(SettingsBlock& settings, GifWriteMode mode);

// How the canvas helps painting: lines between pixels when zoomed in, and
// the onion skin (how many frames before and after the current one show
// through it, and how strongly, in percent).
struct ViewPreferences {
    bool pixelGrid = false;
    int32_t onionBefore = 1;
    int32_t onionAfter = 1;
    int32_t onionOpacity = 30;
    friend bool operator==(const ViewPreferences&, const ViewPreferences&) = default;
};
constexpr int32_t kOnionFramesMax = 5;
constexpr int32_t kOnionOpacityMin = 5;
constexpr int32_t kOnionOpacityMax = 95;

// The pixel grid is a bit of spare; the onion skin's three numbers live at
// the end of reservedPath behind a mark, after its (empty) text, where files
// of earlier versions hold zeros: without the mark, or with values out of
// range, the defaults apply. Earlier versions keep those bytes as they are.
ViewPreferences ViewPreferencesOf(const SettingsBlock& settings);
void SetViewPreferences(SettingsBlock& settings, const ViewPreferences& preferences);

// The frame memory budget chosen in Preferences, in MiB; 0 leaves it to the
// machine (frame_budget.h). It lives in reservedPath too, behind its own
// mark just before the onion skin's record; without the mark it is 0.
uint32_t FrameBudgetMiBOf(const SettingsBlock& settings);
void SetFrameBudgetMiB(SettingsBlock& settings, uint32_t mebibytes);

} // namespace kv
