#pragma once
// Colours as the window layer takes them: 0x00RRGGBB.

#include <QColor>
#include <cstdint>

namespace kv {

using Rgb24 = uint32_t;

constexpr Rgb24 MakeRgb24(int red, int green, int blue) {
    return (static_cast<Rgb24>(red & 0xFF) << 16) | (static_cast<Rgb24>(green & 0xFF) << 8) |
           static_cast<Rgb24>(blue & 0xFF);
}

inline QColor ToQColor(Rgb24 rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

inline Rgb24 FromQColor(const QColor& colour) {
    return MakeRgb24(colour.red(), colour.green(), colour.blue());
}

// Black or white, whichever reads better on the background: black from a
// perceived lightness (ITU-R BT.601 weights) of one half up.
constexpr bool IsLightColour(Rgb24 rgb) {
    const int red = int((rgb >> 16) & 0xFF);
    const int green = int((rgb >> 8) & 0xFF);
    const int blue = int(rgb & 0xFF);
    return 299 * red + 587 * green + 114 * blue >= 1000 * 128;
}

// The named colours the editor paints with.
namespace colours {
constexpr Rgb24 kBlack = 0x000000;
constexpr Rgb24 kWhite = 0xFFFFFF;
constexpr Rgb24 kBlue = 0x0000FF;
constexpr Rgb24 kCyan = 0x00FFFF;
constexpr Rgb24 kYellow = 0xFFFF00;
constexpr Rgb24 kDarkBlue = 0x000080;
constexpr Rgb24 kDarkGreen = 0x008000;
constexpr Rgb24 kPaleGray = 0xCCCCCC;
} // namespace colours

constexpr Rgb24 TextColourOn(Rgb24 background) {
    return IsLightColour(background) ? colours::kBlack : colours::kWhite;
}

} // namespace kv
