/*
 * Draws with PmPainter on small images and reads single pels back to check its bottom-left
 * coordinates, inverted drawing, lines, arcs and image stretching. Canvas supplies a background of
 * one known colour, and Pel reads with y counted from the bottom, so expectations use the
 * painter's own coordinates. Each painter lives in an inner block and is gone before the image is
 * read.
 */
#include "indexed_image.h"
#include "pm_painter.h"
#include "qt_test_application.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// The alpha byte is FF because a Format_RGB32 image reports its pels as opaque, so the value can
// be compared directly.
constexpr QRgb kGrey = 0xFF336699;

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

// Pel (x, y) with y counted from the bottom.
QRgb Pel(const QImage& image, int x, int y) {
    // Row 0 from the bottom is image row height - 1; in an image 6 high, y = 1 reads row 4.
    return image.pixel(x, image.height() - 1 - y);
}

TEST(PmPainter, BoxesUseBottomLeftCoordinates) {
    QImage image = Canvas(8, 6);
    {
        PmPainter painter(&image);
        painter.setColour(0xFF0000);
        painter.fillBox({1, 0, 2, 2});
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The box {1, 0, 2, 2} is a corner and a size, so it covers x 1 to 2 and y 0 to 1, and
            // no pel beyond them.
            const bool inside = x >= 1 && x <= 2 && y <= 1;
            EXPECT_EQ(Pel(image, x, y), inside ? 0xFFFF0000 : kGrey) << x << "," << y;
        }
    }
}

TEST(PmPainter, InvertedDrawingTouchesEachPelOnceAndTwiceRestoresIt) {
    QImage image = Canvas(16, 12);
    image.setPixel(3, 3, 0xFF102030);
    const QImage before = image;
    // The colour bits alone are inverted and the alpha is put back: 0xFF336699 becomes 0xFFCC9966.
    const QRgb inverted = 0xFF000000 | (~kGrey & 0xFFFFFF);
    for (int pass = 0; pass < 2; ++pass) {
        {
            PmPainter painter(&image);
            painter.setMix(Mix::Invert);
            painter.fillBox({2, 2, 5, 4});
            painter.outlineBox({0, 0, 16, 12});
            painter.line({8, 7}, {14, 10});
            painter.setPel({9, 1});
        }
        if (pass == 0) {
            // A pel drawn twice in one pass would be grey again. The outline's corners are
            // therefore tested, where two edges meet, along with its sides, two corners of the
            // filled box, both ends of the line and the single pel.
            const PmPoint touched[] = {{0, 0}, {15, 11}, {0, 5},   {15, 5}, {2, 2},
                                       {6, 5}, {8, 7},   {14, 10}, {9, 1}};
            for (const PmPoint& p : touched) {
                EXPECT_EQ(Pel(image, p.x, p.y), inverted) << p.x << "," << p.y;
            }
            EXPECT_EQ(Pel(image, 10, 3), kGrey);
            // The filled box starts at x = 2 and is 5 wide, so 6 is its last column and 7 must
            // stay grey.
            EXPECT_EQ(Pel(image, 7, 2), kGrey);
        }
    }
    // The second pass repeats the same shapes, and inverting twice gives back the first colour.
    EXPECT_EQ(image, before);
}

TEST(PmPainter, LinesIncludeBothEndPoints) {
    QImage image = Canvas(10, 10);
    {
        PmPainter painter(&image);
        painter.setColour(0x00FF00);
        painter.line({1, 1}, {6, 1});
        painter.line({8, 2}, {8, 7});
    }
    EXPECT_EQ(Pel(image, 1, 1), 0xFF00FF00);
    EXPECT_EQ(Pel(image, 6, 1), 0xFF00FF00);
    EXPECT_EQ(Pel(image, 7, 1), kGrey);
    EXPECT_EQ(Pel(image, 8, 2), 0xFF00FF00);
    EXPECT_EQ(Pel(image, 8, 7), 0xFF00FF00);
    EXPECT_EQ(Pel(image, 8, 8), kGrey);
}

TEST(PmPainter, ArcsTurnCounterClockwiseFromTheRightInBottomLeftCoordinates) {
    QImage image = Canvas(21, 21);
    {
        PmPainter painter(&image);
        painter.setColour(0x0000FF);
        // With radius 8 round (10, 10), the arc runs from (18, 10) to (10, 18).
        painter.arc({10, 10}, 8, 8, 0, 90); // the upper-right quarter
    }
    int upperRight = 0;
    int elsewhere = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            if (Pel(image, x, y) != kGrey) {
                (x >= 10 && y >= 10 ? upperRight : elsewhere) += 1;
            }
        }
    }
    // The arc spans the nine columns 10 to 18, so a line without gaps has at least nine pels.
    EXPECT_GT(upperRight, 8);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_NE(Pel(image, 18, 10), kGrey); // starts on the right
    EXPECT_NE(Pel(image, 10, 18), kGrey); // ends at the top
}

// Red equals the index and green falls as it rises, so a pel's colour tells which source value it
// came from.
std::array<uint8_t, 768> Palette() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i);           // red = index
        palette[3 * i + 1] = static_cast<uint8_t>(255 - i); // green
        palette[3 * i + 2] = 7;
    }
    return palette;
}

TEST(PmPainter, StretchingTakesTheNearestPelCountedFromTheBottomLeft) {
    const auto palette = Palette();
    // 3 x 2 source, values 10 * column + row (row from the bottom).
    const uint8_t pixels[] = {0, 10, 20, 0, 1, 11, 21, 0};
    // The stride is 4 for a width of 3, so the fourth byte of each row is padding and must not
    // show up as a pel.
    const QImage source = IndexedImageFromBottomUp(pixels, 3, 2, 4, palette.data());
    const struct {
        PmRect sourceRect;
        PmRect target;
    } cases[] = {
        {{0, 0, 3, 2}, {0, 0, 6, 4}}, // zoom 2
        {{0, 0, 3, 2}, {1, 1, 9, 6}}, // zoom 3, shifted
        {{1, 0, 2, 2}, {0, 0, 5, 3}}, // part of the source, uneven scale
        {{0, 1, 3, 1}, {0, 0, 3, 1}}, // natural size, top row only
    };
    for (const auto& c : cases) {
        // A fresh canvas for each case, so that the grey check beside the target is not upset by
        // an earlier, larger target.
        QImage image = Canvas(12, 8);
        {
            PmPainter painter(&image);
            painter.stretchImage(source, c.sourceRect, c.target);
        }
        for (int ty = 0; ty < c.target.cy; ++ty) {
            for (int tx = 0; tx < c.target.cx; ++tx) {
                // Integer division rounds down, which picks the source pel. In the third case
                // target pel (3, 2) gives sx = 1 + 3 * 2 / 5 = 2 and sy = 0 + 2 * 2 / 3 = 1, so
                // the index is 21.
                const int sx = c.sourceRect.x + tx * c.sourceRect.cx / c.target.cx;
                const int sy = c.sourceRect.y + ty * c.sourceRect.cy / c.target.cy;
                const int index = 10 * sx + sy;
                EXPECT_EQ(Pel(image, c.target.x + tx, c.target.y + ty), qRgb(index, 255 - index, 7))
                    << "target pel " << tx << "," << ty;
            }
        }
        // Nothing outside the target is touched.
        EXPECT_EQ(Pel(image, c.target.x + c.target.cx, c.target.y), kGrey);
    }
}

} // namespace
} // namespace kv
