#pragma once
// The geometry of the palette panel: the swatch of the two painting colours
// on the left, then the 256 colours as cells laid out column by column (row
// 0 at the top), scrolled by whole columns, above an 8-unit strip for the
// scroll bar. Window coordinates, origin bottom-left.

#include "gif_document.h"
#include "pm_rect.h"

#include <string>

namespace kv {

constexpr int kSwatchWidth = 90;
constexpr int kPaletteScrollHeight = 8;
constexpr int kPaletteSize = 256;

struct PaletteGrid {
    int cellWidth = 30;
    int cellHeight = 20;
    int rows = 8;
    int columns = 8;
    int firstColumn = 0; // the first palette column shown

    int right() const { return kSwatchWidth + columns * cellWidth; }
    int top() const { return kPaletteScrollHeight + rows * cellHeight; }
    // Highest firstColumn: the last palette column just fully visible.
    int scrollMax() const;
    // Palette index shown by window cell k (column by column).
    int indexOfCell(int k) const { return rows * firstColumn + k; }
};

// The palette index of the cell whose interior holds (x, y), or -1 (the
// gaps between cells, the swatch, outside the cells, beyond entry 255).
int PaletteIndexAt(const PaletteGrid& grid, int x, int y);

// Whether (x, y) is on the swatch.
bool OnSwatch(int x, int y);

// The interior of window cell k (filled with its colour; the frames lie
// round it).
PmRect CellInterior(const PaletteGrid& grid, int k);

// The panel was sized width x height: as many whole cells as fit, the first
// column moved back so that no column past the palette's end shows. A size
// that holds no cell leaves the grid as it was and returns false.
bool FitPaletteGrid(PaletteGrid& grid, int width, int height);

// firstColumn after a scroll command (scroll::k...) with the slider's
// position, kept between 0 and scrollMax().
int ScrolledFirstColumn(const PaletteGrid& grid, int command, int position);

// The panel's title: index, red, green, blue and use count of both painting
// colours.
std::string PaletteTitle(const GifDocument& document, int colour1, int colour2);

} // namespace kv
