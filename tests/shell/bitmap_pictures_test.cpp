#include "bitmap_pictures.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// True when the 30 x 30 cell at (column, row from the top) holds more than its frame.
bool CellHasPicture(const QImage& image, int column, int row) {
    const QColor face = image.pixelColor(column * 30 + 15, row * 30 + 2);
    for (int y = row * 30 + 3; y < row * 30 + 27; ++y) {
        for (int x = column * 30 + 3; x < column * 30 + 27; ++x) {
            if (image.pixelColor(x, y) != face) {
                return true;
            }
        }
    }
    return false;
}

TEST(BitmapPictures, HaveTheirSizes) {
    struct Case {
        int resource;
        QSize size;
    };
    const Case cases[] = {
        {469, {90, 90}}, {478, {90, 90}}, {479, {90, 30}},
        {480, {90, 30}}, {481, {90, 30}}, {482, {320, 240}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawBitmap(c.resource).size(), c.size) << c.resource;
    }
    EXPECT_TRUE(DrawBitmap(477).isNull());
}

// The tool windows find the cell under the pointer by arithmetic; the
// pictures must put each command where that arithmetic looks for it. The
// cells that do nothing are the blank ones.
TEST(BitmapPictures, BlankCellsAreWhereTheCommandsDoNothing) {
    // Tools: cell c is column c div 3, row c mod 3 from the top; cell 7 selects nothing.
    const QImage tools = DrawBitmap(469);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(CellHasPicture(tools, c / 3, c % 3), c != 7) << "tool cell " << c;
    }
    // Selection: cell c is column c mod 3, row c div 3 from the bottom; 117 and 118 do nothing.
    const QImage selection = DrawBitmap(478);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(CellHasPicture(selection, c % 3, 2 - c / 3), c != 1 && c != 2)
            << "selection cell " << c;
    }
}

} // namespace
} // namespace kv
