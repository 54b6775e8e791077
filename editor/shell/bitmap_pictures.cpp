/*
 * Paints the editor's bitmaps with QPainter when asked for one by resource number. DrawBitmap
 * picks the painting function and hands back a newly drawn image, with nothing kept between calls.
 * The tool, selection, mask and grid pictures are lists of glyph functions that CellStrip sets out
 * in square cells, while the frame-range strip and the background are drawn at fixed coordinates.
 * A glyph's place follows from its index, so the order of a list matters as much as its content.
 */
#include "bitmap_pictures.h"

#include "picture_style.h"
#include "tool_glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <vector>

namespace kv {

namespace {

using namespace picture;

// Side of a square cell in pixels: 3 by 3 cells make a 90 x 90 picture, 3 by 1 a 90 x 30 strip.
constexpr int kCell = 30;

// A new QImage holds undefined pixels, so it is filled before anything is painted on it.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kFace);
    return image;
}

// A raised cell: light upper-left edge, shadowed lower-right edge.
void DrawCellFrame(QPainter& painter, const QRect& cell) {
    // RangeBitmap goes on drawing with antialiasing after this call, so the painter's state is put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(cell, kFace);
    painter.setPen(kLight);
    // QRect's right and bottom are the last pixels inside, so a 30-pixel cell at 0 ends at 29. The
    // light lines stop at 28 and leave the corners to the shadow.
    painter.drawLine(cell.topLeft(), cell.topRight() - QPoint(1, 0));
    painter.drawLine(cell.topLeft(), cell.bottomLeft() - QPoint(0, 1));
    painter.setPen(kShadow);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.restore();
}

// A null glyph leaves an empty frame, as in cell 7 of the tools. Otherwise the glyph gets the cell
// less 5 pixels on every side: 20 x 20 of 30 x 30.
void DrawGlyphCell(QPainter& painter, const QRect& cell, const Glyph& glyph) {
    DrawCellFrame(painter, cell);
    if (glyph) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        glyph(painter, QRectF(cell).adjusted(5, 5, -5, -5));
        painter.restore();
    }
}

// Cells run row by row from the top unless a flag says otherwise; topDownByColumn wins if both are
// set. In a 3 x 3 picture cell 5 lands at column 2, row 1 by default and at column 1, row 2 with
// topDownByColumn; bottomUpByRow puts cell 0 in row 2, the bottom one. More glyphs than columns
// times rows would fall outside the image.
QImage CellStrip(const std::vector<Glyph>& glyphs, int columns, int rows, bool topDownByColumn,
                 bool bottomUpByRow) {
    QImage image = Canvas(columns * kCell, rows * kCell);
    QPainter painter(&image);
    for (size_t c = 0; c < glyphs.size(); ++c) {
        int column = static_cast<int>(c) % columns;
        int row = static_cast<int>(c) / columns;
        if (topDownByColumn) {
            column = static_cast<int>(c) / rows;
            row = static_cast<int>(c) % rows;
        } else if (bottomUpByRow) {
            row = rows - 1 - row;
        }
        DrawGlyphCell(painter, QRect(column * kCell, row * kCell, kCell, kCell), glyphs[c]);
    }
    return image;
}

QImage ToolsBitmap() {
    // Cell c is column c div 3, row c mod 3 from the top.
    return CellStrip({SelectionGlyph, PencilGlyph, LineGlyph, PolygonGlyph, EllipseGlyph, FillGlyph,
                      TextGlyph, nullptr, PickerGlyph},
                     3, 3, true, false);
}

QImage SelectionBitmap() {
    // Cell c is column c mod 3, row c div 3 from the bottom: 116 + c.
    return CellStrip({RotateGlyph, nullptr, nullptr,
                      [](QPainter& p, const QRectF& r) { FlipGlyph(p, r, true); },
                      [](QPainter& p, const QRectF& r) { FlipGlyph(p, r, false); }, FlipBothGlyph,
                      CopyGlyph, CutGlyph, ShiftGlyph},
                     3, 3, false, true);
}

// Does not use CellStrip, as its cells are narrower: four of 22 pixels take 88 of the 90, and the
// last 2 are framed as a sliver of their own.
QImage RangeBitmap() {
    QImage image = Canvas(90, 30);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Current frame only, it and the following, it and the preceding, all.
    const bool lit[4][3] = {
        {false, true, false}, {false, true, true}, {true, true, false}, {true, true, true}};
    for (int c = 0; c < 4; ++c) {
        const QRect cell(c * 22, 0, 22, 30);
        DrawCellFrame(painter, cell);
        FilmGlyph(painter, QRectF(cell).adjusted(2, 3, -2, -3), lit[c]);
        painter.setPen(QPen(kInk, 1));
        // At half a pixel the one-pixel pen covers a single column despite antialiasing: 31.5 in
        // the second cell fills column 31.
        painter.drawLine(QPointF(cell.left() + 9.5, 24), QPointF(cell.left() + 9.5, 27));
    }
    DrawCellFrame(painter, QRect(88, 0, 2, 30));
    return image;
}

// The main window's picture: an evening scene on a strip of film whose frames
// show a ball bouncing, with a pixel pencil drawing the last frame.
QImage BackgroundBitmap() {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawSky(p, QRectF(0, 0, 320, 240));

    // Fades to alpha 0 at radius 60, the radius of the ellipse painted with it, so the glow has no
    // visible edge.
    QRadialGradient glow(QPointF(250, 70), 60);
    glow.setColorAt(0, QColor(255, 240, 200, 230));
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(250, 70), 60, 60);
    p.setBrush(QColor(0xFF, 0xE9, 0xB0));
    p.drawEllipse(QPointF(250, 70), 20, 20);

    // Hills.
    QPainterPath hills;
    hills.moveTo(0, 190);
    hills.cubicTo(60, 150, 120, 200, 180, 175);
    hills.cubicTo(230, 155, 280, 185, 320, 165);
    // Down and along the bottom edge, so that the fill covers everything below the curves.
    hills.lineTo(320, 240);
    hills.lineTo(0, 240);
    p.setBrush(QColor(0x2E, 0x4A, 0x3F));
    p.drawPath(hills);

    // The film strip.
    const QRectF strip(18, 96, 284, 78);
    p.setBrush(QColor(0x1B, 0x1B, 0x22));
    p.drawRoundedRect(strip, 4, 4);
    p.setBrush(QColor(0xEC, 0xE8, 0xDF));
    // Holes 6 wide with 6 between them: x runs from 24 to 288, and the last hole ends at 294,
    // inside the strip's right edge at 302.
    for (qreal x = strip.left() + 6; x < strip.right() - 6; x += 12) {
        p.drawRoundedRect(QRectF(x, strip.top() + 4, 6, 6), 1.5, 1.5);
        p.drawRoundedRect(QRectF(x, strip.bottom() - 10, 6, 6), 1.5, 1.5);
    }
    const int frames = 5;
    const qreal frameWidth = 50;
    // The room left over is split among the gaps before, between and after the frames: (284 - 250)
    // / 6, about 5.7 pixels.
    const qreal gap = (strip.width() - frames * frameWidth) / (frames + 1);
    const qreal bounce[frames] = {0.1, 0.55, 0.95, 0.55, 0.1};
    for (int i = 0; i < frames; ++i) {
        const QRectF frame(strip.left() + gap + i * (frameWidth + gap), strip.top() + 15,
                           frameWidth, 48);
        // The restore below lifts the clip; otherwise the next frame, which lies outside it, would
        // not show.
        p.save();
        p.setClipRect(frame);
        p.fillRect(frame, QColor(0xBF, 0xE3, 0xF5));
        p.fillRect(QRectF(frame.left(), frame.bottom() - 8, frame.width(), 8),
                   QColor(0x7B, 0xB6, 0x6B));
        const qreal ground = frame.bottom() - 8;
        // With the frame's top at 111 and the ground at 151 the centre has 24 pixels to travel:
        // bounce 0.1 gives y 121.4, bounce 0.95 gives 141.8.
        const qreal y = frame.top() + 8 + bounce[i] * (ground - frame.top() - 16);
        // The lowest ball is flattened but keeps its area: radii 8.75 by 5.6 instead of 7 by 7.
        const qreal squash = i == 2 ? 1.25 : 1.0;
        p.setBrush(QColor(0x00, 0x00, 0x00, 40));
        p.drawEllipse(QPointF(frame.center().x(), ground + 1), 6 + 2 * bounce[i], 1.5);
        QRadialGradient ball(QPointF(frame.center().x() - 2, y - 3), 9);
        ball.setColorAt(0, QColor(0xFF, 0xB0, 0x70));
        ball.setColorAt(1, QColor(0xD9, 0x4F, 0x1E));
        p.setBrush(ball);
        p.drawEllipse(QPointF(frame.center().x(), y), 7 * squash, 7 / squash);
        p.restore();
    }

    // Pixel-art pencil over the strip's last frame, writing pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int pixel = 4;
    const QPoint origin(236, 168);
    const char* pencil[] = {
        "..........##",  ".........#oo#", "........#ooo#", ".......#ooo#.",
        "......#ooo#..", ".....#ooo#...", "....#ooo#....", "...#ooo#.....",
        "..#woo#......", ".#ww##.......", "#k##.........", "##...........",
    };
    for (int row = 0; row < 12; ++row) {
        // A dot falls to the default case, whose continue goes on with this loop and leaves the
        // background showing.
        for (int column = 0; pencil[row][column] != '\0'; ++column) {
            QColor colour;
            switch (pencil[row][column]) {
            case '#':
                colour = QColor(0x1F, 0x2A, 0x44);
                break;
            case 'o':
                colour = QColor(0xF2, 0xB1, 0x3A);
                break;
            case 'w':
                colour = QColor(0xF6, 0xDE, 0xB8);
                break;
            case 'k':
                colour = QColor(0x33, 0x33, 0x33);
                break;
            default:
                continue;
            }
            // The art is 48 pixels square with its top at 168 - 36 = 132, so the row with the tip
            // is painted at 176.
            p.fillRect(origin.x() + column * pixel, origin.y() + row * pixel - 36, pixel, pixel,
                       colour);
        }
    }
    // Pixels the pencil has just set.
    const QColor dots[] = {QColor(0xD9, 0x4F, 0x1E), QColor(0xF2, 0xB1, 0x3A),
                           QColor(0x2A, 0x9D, 0x8F)};
    for (int i = 0; i < 3; ++i) {
        p.fillRect(origin.x() - 12 - i * 9, origin.y() + 16 + (i % 2) * 4, pixel, pixel, dots[i]);
    }

    // The program's name, a title in the sky; every other text of the
    // window comes from the catalogue.
    QFont title("DejaVu Sans", 22, QFont::Bold);
    // Takes the place of the point size given above, so the height does not depend on the screen's
    // resolution.
    title.setPixelSize(30);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(title);
    // The shadow goes first, 2 pixels right and down, so that the light text lies over it.
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(QRectF(22, 22, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, "Tivala");
    p.setPen(QColor(0xFF, 0xF6, 0xE6));
    p.drawText(QRectF(20, 20, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, "Tivala");
    return image;
}

} // namespace

// Numbers between the listed ones, such as 470, also give a null image.
QImage DrawBitmap(int resource) {
    switch (resource) {
    case kToolsBitmap:
        return ToolsBitmap();
    case kSelectionBitmap:
        return SelectionBitmap();
    case kMaskBitmap:
        return CellStrip({StencilGlyph, MaskEditGlyph, ClearMaskGlyph}, 3, 1, false, false);
    case kGridBitmap:
        return CellStrip({SnapGlyph, ShowGridGlyph, GridStepGlyph}, 3, 1, false, false);
    case kRangeBitmap:
        return RangeBitmap();
    case kBackgroundBitmap:
        return BackgroundBitmap();
    default:
        return {};
    }
}

} // namespace kv
