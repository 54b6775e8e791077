/*
 * Paints the window icons in code with QPainter. DrawIcon maps a resource number to one drawing
 * function, and each of these starts from the transparent square of IconCanvas and returns the
 * finished image. FilmIcon serves both the main frame and the document frame, and its size
 * argument lets DrawApplicationIcon ask for the same drawing at another size.
 */
#include "icon_pictures.h"

#include "picture_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kv {

namespace {

using namespace picture;

QImage IconCanvas(int size = kIconSize) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are uninitialised, so they have to be cleared for the parts no
    // drawing covers.
    image.fill(Qt::transparent);
    return image;
}

// Drawn on the grid of the 32-pel icon; other sizes scale that drawing.
QImage FilmIcon(bool document, int size = kIconSize) {
    QImage image = IconCanvas(size);
    QPainter p(&image);
    // A size of 64 gives the factor 2, so the coordinates below stay on the 32-pel grid.
    p.scale(size / double(kIconSize), size / double(kIconSize));
    p.setRenderHint(QPainter::Antialiasing, true);
    if (document) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        QPolygonF page;
        // The half coordinates centre the one-pel outline on whole pixels, which keeps it sharp at
        // size 32 despite antialiasing. The step from (21.5, 1.5) to (27.5, 7.5) cuts off the
        // upper right corner.
        page << QPointF(5.5, 1.5) << QPointF(21.5, 1.5) << QPointF(27.5, 7.5) << QPointF(27.5, 30.5)
             << QPointF(5.5, 30.5);
        p.drawPolygon(page);
        p.fillRect(QRectF(8, 10, 17, 17), QColor(0x1B, 0x1B, 0x22));
        // The gradient's centre lies up and to the left of the ball's centre (16.5, 18.5), so the
        // ball looks lit from there.
        QRadialGradient ball(QPointF(15, 17), 6);
        ball.setColorAt(0, QColor(0xFF, 0xB0, 0x70));
        ball.setColorAt(1, QColor(0xD9, 0x4F, 0x1E));
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(QPointF(16.5, 18.5), 5, 5);
        return image;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1B, 0x1B, 0x22));
    p.drawRoundedRect(QRectF(1, 5, 30, 22), 3, 3);
    p.setBrush(kFace);
    // Five holes per edge: x takes 3, 9, 15, 21 and 27, and the last one ends at 30, inside the
    // film's right edge at 31.
    for (int x = 3; x < 30; x += 6) {
        p.drawRect(QRectF(x, 7, 3, 2));
        p.drawRect(QRectF(x, 23, 3, 2));
    }
    DrawSky(p, QRectF(4, 11, 24, 10));
    QRadialGradient ball(QPointF(14, 14), 5);
    ball.setColorAt(0, QColor(0xFF, 0xB0, 0x70));
    ball.setColorAt(1, QColor(0xD9, 0x4F, 0x1E));
    p.setBrush(ball);
    p.drawEllipse(QPointF(16, 15.5), 4, 4);
    return image;
}

QImage CanvasIcon() {
    QImage image = IconCanvas();
    QPainter p(&image);
    const QColor colours[] = {QColor(0xD9, 0x4F, 0x1E), QColor(0xF2, 0xB1, 0x3A), kTeal,
                              QColor(0x3B, 0x5B, 0x9A)};
    p.fillRect(QRect(2, 2, 28, 28), kPaper);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Keeps the cells within 3 of the middle cell, a rough disc: (1, 1) gives 4 + 4 = 8
            // and is painted, (0, 1) gives 9 + 4 = 13 and stays paper. (x + y) % 4 runs the
            // colours in diagonal stripes.
            if ((x - 3) * (x - 3) + (y - 3) * (y - 3) <= 9) {
                p.fillRect(QRect(2 + x * 4, 2 + y * 4, 4, 4), colours[(x + y) % 4]);
            }
        }
    }
    p.setPen(kInk);
    // An outline covers one pel more than its rectangle, so 27 here frames the 28-pel paper
    // exactly.
    p.drawRect(QRect(2, 2, 27, 27));
    return image;
}

QImage PaletteIcon() {
    QImage image = IconCanvas();
    QPainter p(&image);
    const QColor colours[] = {QColor(0xD9, 0x4F, 0x1E),
                              QColor(0xF2, 0xB1, 0x3A),
                              kTeal,
                              QColor(0x3B, 0x5B, 0x9A),
                              QColor(0x7B, 0xB6, 0x6B),
                              kInk,
                              QColor(0xBF, 0xE3, 0xF5),
                              kPaper,
                              QColor(0x8E, 0x44, 0xAD)};
    for (int i = 0; i < 9; ++i) {
        // Column i % 3 and row i / 3 in steps of 10: i = 5 gives column 2, row 1 and a swatch at
        // (22, 12).
        const QRect swatch(2 + (i % 3) * 10, 2 + (i / 3) * 10, 8, 8);
        p.fillRect(swatch, colours[i]);
        p.setPen(kInk);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    return image;
}

QImage HintIcon() {
    QImage image = IconCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 2, 28, 21), 6, 6);
    QPolygonF tail;
    tail << QPointF(8, 22) << QPointF(6, 30) << QPointF(15, 22);
    bubble.addPolygon(tail);
    // Joins bubble and tail into one outline. Without it the seam between them would be drawn, and
    // their overlap from y 22 to 23 would stay unfilled under the path's odd-even rule.
    p.drawPath(bubble.simplified());
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(2, 2, 28, 21), Qt::AlignCenter, "?");
    return image;
}

} // namespace

QImage DrawApplicationIcon(int size) {
    return FilmIcon(false, size);
}

QImage DrawIcon(int resource) {
    switch (resource) {
    case kMainIcon:
        return FilmIcon(false);
    case kDocumentIcon:
        return FilmIcon(true);
    case kCanvasIcon:
        return CanvasIcon();
    case kPaletteIcon:
        return PaletteIcon();
    case kHintIcon:
        return HintIcon();
    default:
        return {};
    }
}

} // namespace kv
