#pragma once
// Text drawn with a system font the way the text tool stamps it: measured
// as its advance width by the font's character height plus its descender,
// and rendered without smoothing onto cells whose bottom row lies under the
// descender, so that every cell is either ink or not.

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

namespace kv {

// Style bits of the text tool's font (DocumentSlot::fontType).
enum FontStyleBit : uint32_t {
    kFontBold = 0x1,
    kFontItalic = 0x2,
    kFontUnderline = 0x4,
    kFontStrikeOut = 0x8,
};

// Pels of a point at the resolution the text tool assumes for frames.
constexpr int kTextDotsPerInch = 96;
int PointsToPels(int points);

// The font of family at points with the style bits; never smoothed.
QFont TextToolFont(const QString& family, int points, uint32_t style);

// Whether the font's own family is installed or is the desktop's own font
// (rather than a substitute for a missing one).
bool FontInstalled(const QFont& font);

struct TextBox {
    int width;  // advance width of the text
    int height; // character height plus the descender
};
TextBox MeasureTextBox(const QFont& font, const QString& text);

// The text at its natural size on width x height cells, rows bottom-up,
// baseline at the descender, 1 where there is ink; empty when no picture of
// that size can be made.
std::vector<uint8_t> RenderTextCells(const QFont& font, const QString& text, int width, int height);

} // namespace kv
