/*
 * Converts between window points, window cells and palette indices, and works out how many cells
 * fit and how far they scroll. Nothing here draws or keeps state: the callers pass a PaletteGrid
 * and store the result. Cells count down each column, so the row count takes part in every index.
 */
#include "palette_cells.h"

#include "notifications.h"
#include "text_binding.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kPageColumns = 4;

} // namespace

int PaletteGrid::scrollMax() const {
    // The row test guards the division. With 8 rows and 8 columns, (256 - 64) / 8 gives 24; a grid
    // with room for more than 256 cells gives 0.
    return rows < 1 ? 0 : std::max(0, (kPaletteSize - columns * rows) / rows);
}

int PaletteIndexAt(const PaletteGrid& grid, int x, int y) {
    const int dx = x - kSwatchWidth;
    const int dy = grid.top() - y;
    if (dx < 0 || dx >= grid.cellWidth * grid.columns || dy < 0 ||
        dy >= grid.cellHeight * grid.rows)
        return -1;
    // Clicks on the two units at either side of a cell's edge choose nothing.
    const int inX = dx % grid.cellWidth;
    const int inY = dy % grid.cellHeight;
    if (inX <= 1 || inX >= grid.cellWidth - 2 || inY <= 1 || inY >= grid.cellHeight - 2)
        return -1;
    // In the default grid the point (125, 140) has dx 35 and dy 28, so column 1 and row 1, and the
    // index is 8 * 1 + 1 = 9.
    const int index = grid.rows * (dx / grid.cellWidth + grid.firstColumn) + dy / grid.cellHeight;
    return index < kPaletteSize ? index : -1;
}

bool OnSwatch(int x, int y) {
    return x >= 1 && x <= 89 && y >= 1 && y <= 59;
}

PmRect CellInterior(const PaletteGrid& grid, int k) {
    // Cell 9 of the default grid gives left 123, top 145 and a box of 24 x 14; the margin of 3
    // leaves room for the frame.
    const int left = kSwatchWidth + (k / grid.rows) * grid.cellWidth + 3;
    const int top = grid.top() - (k % grid.rows) * grid.cellHeight - 3;
    const int height = grid.cellHeight - 6;
    return {left, top - height, grid.cellWidth - 6, height};
}

bool FitPaletteGrid(PaletteGrid& grid, int width, int height) {
    const int rows = (height - kPaletteScrollHeight) / grid.cellHeight;
    const int columns = (width - kSwatchWidth) / grid.cellWidth;
    if (rows < 1 || columns < 1)
        return false;
    grid.rows = rows;
    grid.columns = columns;
    // scrollMax reads the rows and columns, so they must be stored first.
    grid.firstColumn = std::min(grid.firstColumn, grid.scrollMax());
    return true;
}

int ScrolledFirstColumn(const PaletteGrid& grid, int command, int position) {
    const int most = grid.scrollMax();
    int first = grid.firstColumn;
    switch (command) {
    case scroll::kLineUp:
        first -= 1;
        break;
    case scroll::kLineDown:
        first += 1;
        break;
    case scroll::kPageUp:
        first -= kPageColumns;
        break;
    case scroll::kPageDown:
        first += kPageColumns;
        break;
    case scroll::kSliderPosition:
        first = position;
        break;
    default:
        break;
    }
    // A page down from column 22 with a maximum of 24 asks for 26 and gets 24; an unknown command
    // keeps the column.
    return std::clamp(first, 0, most);
}

std::string PaletteTitle(const GifDocument& document, int colour1, int colour2) {
    // The mask keeps the index within the 256 entries.
    const Rgb& one = document.globalColours[colour1 & 0xFF];
    const Rgb& two = document.globalColours[colour2 & 0xFF];
    return FormatText(kWindowTextBufferSize, "[%d (%.3d %.3d %.3d) %ld] [%d (%.3d %.3d %.3d) %ld]",
                      colour1 & 0xFF, one.red, one.green, one.blue,
                      long(document.globalHistogram[colour1 & 0xFF]), colour2 & 0xFF, two.red,
                      two.green, two.blue, long(document.globalHistogram[colour2 & 0xFF]));
}

} // namespace kv
