/*
 * Paints the editor's tool strips, main picture, pointers and window icons with QPainter instead
 * of loading image files. DrawBitmap, DrawPointer and DrawIcon pick a drawing by resource number
 * and return an empty result for a number they don't know; each call paints anew and keeps
 * nothing. Tool strips are built by CellStrip, which gives each Glyph function a 20 x 20 box
 * inside a framed cell, and ToolPointer shrinks the same glyphs into badges beside a crosshair.
 * Glyph functions may leave the painter moved, turned or recoloured, so their callers save and
 * restore it.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace kv {

namespace {

// One palette for every picture so that the tool windows look alike.
const QColor kFace(0xEC, 0xE8, 0xDF);
const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x9A, 0x94, 0x88);
const QColor kInk(0x1F, 0x2A, 0x44);
const QColor kAccent(0xE8, 0x77, 0x2E);
const QColor kTeal(0x2A, 0x9D, 0x8F);
const QColor kPaper(0xFF, 0xFD, 0xF6);

// A cell is 30 pixels square; DrawGlyphCell takes 5 off each side, which leaves the 20 x 20 box
// the glyphs are designed for.
constexpr int kCell = 30;

using Glyph = std::function<void(QPainter&, const QRectF&)>;

// The fill is needed because a new QImage has undefined pixels; it also gives any part that no
// cell covers the face colour.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kFace);
    return image;
}

QPen InkPen(qreal width = 2.0, const QColor& colour = kInk) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A raised cell: light upper-left edge, shadowed lower-right edge.
void DrawCellFrame(QPainter& painter, const QRect& cell) {
    painter.save();
    // The edges are one pixel wide and would blur with antialiasing; restore gives the caller its
    // own hint back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(cell, kFace);
    painter.setPen(kLight);
    // Both light lines stop one pixel short of the far corner, since the shadow lines own those
    // corners. In a cell at 0,0 the top line runs from x 0 to 28 and the right-hand shadow takes x
    // 29.
    painter.drawLine(cell.topLeft(), cell.topRight() - QPoint(1, 0));
    painter.drawLine(cell.topLeft(), cell.bottomLeft() - QPoint(0, 1));
    painter.setPen(kShadow);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.restore();
}

// An empty glyph is allowed and leaves a blank framed cell. The save and restore around the call
// keep one glyph's rotation or brush from reaching the next cell.
void DrawGlyphCell(QPainter& painter, const QRect& cell, const Glyph& glyph) {
    DrawCellFrame(painter, cell);
    if (glyph) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        glyph(painter, QRectF(cell).adjusted(5, 5, -5, -5));
        painter.restore();
    }
}

// --- glyphs: each draws inside a 20 x 20 box --------------------------------

void SelectionGlyph(QPainter& p, const QRectF& r) {
    QPen pen = InkPen(1.5);
    // Dash lengths count in pen widths, so at width 1.5 a 2 is 3 units; the round caps then reach
    // 0.75 into the gap at each end.
    pen.setDashPattern({2, 2});
    p.setPen(pen);
    p.drawRect(r.adjusted(1, 3, -1, -3));
}

// Draws the pencil lying along the x axis with its tip at -11, then relies on the turn of -45
// degrees to bring the tip to the lower left, about 7.8 left of and below the centre. Only the
// centre of the box is used, so a smaller box moves the pencil but doesn't shrink it. The painter
// stays moved and turned on return.
void PencilGlyph(QPainter& p, const QRectF& r) {
    p.translate(r.center());
    p.rotate(-45);
    p.setPen(InkPen(1.2));
    p.setBrush(kAccent);
    p.drawRect(QRectF(-5, -3, 12, 6));
    p.setBrush(kPaper);
    QPolygonF tip;
    tip << QPointF(-5, -3) << QPointF(-11, 0) << QPointF(-5, 3);
    p.drawPolygon(tip);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(-10, 0), 1.2, 1.2);
    p.setBrush(kTeal);
    p.drawRect(QRectF(7, -3, 3, 6));
}

void LineGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    p.drawLine(r.bottomLeft() + QPointF(2, -2), r.topRight() + QPointF(-2, 2));
    // The dots come after the line so that they cover its ends.
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(r.bottomLeft() + QPointF(2, -2), 2.5, 2.5);
    p.drawEllipse(r.topRight() + QPointF(-2, 2), 2.5, 2.5);
}

// Angles run counter-clockwise from the right, as in mathematics; the sine is negated because y
// grows downward on the image. With radius 9, 5 sides and a start of 90 degrees the first corner
// is 9 straight above the centre and the second, at 162 degrees, lies 8.6 left and 2.8 above.
QPolygonF RegularPolygon(const QPointF& centre, qreal radius, int sides, qreal startDegrees) {
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i) {
        const qreal angle = (startDegrees + 360.0 * i / sides) * M_PI / 180.0;
        polygon << centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
    }
    return polygon;
}

void PolygonGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(RegularPolygon(r.center(), 9, 5, 90));
}

// Sets no brush, so the ellipse takes the one the painter carries: none in a tool cell, the
// near-white of the badge in a pointer.
void EllipseGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    p.drawEllipse(r.adjusted(0, 4, 0, -4));
}

void FillGlyph(QPainter& p, const QRectF& r) {
    // A tipped bucket pouring a drop.
    p.save();
    p.translate(r.center() + QPointF(-2, 1));
    p.rotate(-30);
    p.setPen(InkPen(1.5));
    p.setBrush(kPaper);
    QPolygonF bucket;
    bucket << QPointF(-6, -6) << QPointF(6, -6) << QPointF(4.5, 7) << QPointF(-4.5, 7);
    p.drawPolygon(bucket);
    p.setBrush(kTeal);
    p.drawRect(QRectF(-6, -7, 12, 3));
    // The drop below is placed in upright box coordinates, so the tilt of the bucket has to end
    // here.
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    QPainterPath drop;
    const QPointF tip = r.topRight() + QPointF(-3, 8);
    drop.moveTo(tip);
    // The curve starts and ends at tip, which makes a closed teardrop with its point up. Control
    // points 6 below give a lowest point of 0.75 * 6 = 4.5 below the tip.
    drop.cubicTo(tip + QPointF(4, 6), tip + QPointF(-4, 6), tip);
    p.drawPath(drop);
}

void TextGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2.2));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 1), QPointF(r.center().x(), r.top() + 1));
    p.drawLine(QPointF(r.right() - 3, r.bottom() - 1), QPointF(r.center().x(), r.top() + 1));
    // At this height the left leg stands at x 5.3 of the box; the bar starts at 6.5 and its round
    // cap of 1.1 carries it back to 5.4, where it meets the leg.
    p.drawLine(QPointF(r.left() + 6.5, r.bottom() - 7), QPointF(r.right() - 6.5, r.bottom() - 7));
}

// The pipette is drawn upright around the centre, bulb above and drop 10 below; the clockwise turn
// of 45 degrees moves the drop to the lower left. The painter stays moved and turned on return.
void PickerGlyph(QPainter& p, const QRectF& r) {
    p.translate(r.center());
    p.rotate(45);
    p.setPen(InkPen(1.2));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(-3.5, -11, 7, 6), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(-2, -5, 4, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(-1.2, 1, 2.4, 6));
    p.drawEllipse(QPointF(0, 10), 1.6, 1.6);
}

// Draws a filled head 4.5 long and 7 wide whose point is exactly at tip. The angle runs
// counter-clockwise from the right: 0 points right, 90 up, 180 left and 270 down. The caller's pen
// and brush are restored, so heads can be mixed with further lines.
void ArrowHead(QPainter& p, const QPointF& tip, qreal degrees) {
    const qreal a = degrees * M_PI / 180.0;
    const QPointF back(-std::cos(a) * 4.5, std::sin(a) * 4.5);
    const QPointF side(std::sin(a) * 3.5, std::cos(a) * 3.5);
    QPolygonF head;
    head << tip << tip + back + side << tip + back - side;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(p.pen().color());
    p.setBrush(kInk);
    p.drawPolygon(head);
    p.restore();
}

void RotateGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    const QRectF arc = r.adjusted(2, 2, -2, -2);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The arc runs from 30 to
    // 310 degrees and leaves a gap of 80 degrees on the right for the arrow head.
    p.drawArc(arc, 30 * 16, 280 * 16);
    const qreal a = 30 * M_PI / 180.0;
    // The point where the arc begins, at 30 degrees: in a 20 x 20 box the radius is 8, so it lies
    // 6.9 right of and 4 above the centre. The head is then nudged off this point.
    const QPointF end =
        arc.center() + QPointF(arc.width() / 2 * std::cos(a), -arc.height() / 2 * std::sin(a));
    ArrowHead(p, end + QPointF(1, -3), 80);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(arc.center(), 2, 2);
}

// Half a triangle filled, its mirror image outlined, across a dashed axis.
void FlipGlyph(QPainter& p, const QRectF& r, bool vertical) {
    p.save();
    if (vertical) {
        // Painter transforms act on the drawing in reverse order: the box centre moves to the
        // origin, the picture turns a quarter, and the centre moves back. The turned picture still
        // fits because the box is square, and the filled triangle ends up on top.
        p.translate(r.center());
        p.rotate(90);
        p.translate(-r.center());
    }
    const QPointF c = r.center();
    QPolygonF left;
    left << QPointF(c.x() - 2, r.top() + 2) << QPointF(c.x() - 2, r.bottom() - 2)
         << QPointF(r.left() + 1, r.bottom() - 2);
    QPolygonF right;
    right << QPointF(c.x() + 2, r.top() + 2) << QPointF(c.x() + 2, r.bottom() - 2)
          << QPointF(r.right() - 1, r.bottom() - 2);
    p.setPen(InkPen(1.3));
    p.setBrush(kTeal);
    p.drawPolygon(left);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(right);
    QPen axis = InkPen(1, kAccent);
    axis.setDashPattern({2, 2});
    p.setPen(axis);
    p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
    p.restore();
}

// The filled square spans 1 to 8 and the outlined one 12 to 19 in both directions, so each is the
// other mirrored across both axes through 10.
void FlipBothGlyph(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    p.setPen(InkPen(1.3));
    p.setBrush(kTeal);
    p.drawRect(QRectF(r.left() + 1, r.top() + 1, 7, 7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.right() - 8, r.bottom() - 8, 7, 7));
    QPen axis = InkPen(1, kAccent);
    axis.setDashPattern({2, 2});
    p.setPen(axis);
    p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
    p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
}

void CopyGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(1.3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 1, r.top() + 1, 11, 13));
    // The second sheet is painted later and so lies over the first, offset by 6 and 5 units.
    p.setBrush(kTeal.lighter(150));
    p.drawRect(QRectF(r.left() + 7, r.top() + 6, 11, 13));
}

// The blades start 5 either side of the middle and end 3 past it on the other side, so they cross;
// the open rings sit below them.
void CutGlyph(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    p.setPen(InkPen(1.6));
    p.drawLine(QPointF(c.x() - 5, r.top() + 1), QPointF(c.x() + 3, c.y() + 4));
    p.drawLine(QPointF(c.x() + 5, r.top() + 1), QPointF(c.x() - 3, c.y() + 4));
    p.setBrush(Qt::NoBrush);
    p.setPen(InkPen(1.6, kAccent));
    p.drawEllipse(QPointF(c.x() - 5, r.bottom() - 3), 3, 3);
    p.drawEllipse(QPointF(c.x() + 5, r.bottom() - 3), 3, 3);
}

void ShiftGlyph(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    p.setPen(InkPen(1.8));
    // The lines stop 2 units inside the box and their round caps add 0.9, which keeps them behind
    // the arrow points placed 1 unit inside.
    p.drawLine(QPointF(r.left() + 2, c.y()), QPointF(r.right() - 2, c.y()));
    p.drawLine(QPointF(c.x(), r.top() + 2), QPointF(c.x(), r.bottom() - 2));
    ArrowHead(p, QPointF(r.right() - 1, c.y()), 0);
    ArrowHead(p, QPointF(r.left() + 1, c.y()), 180);
    ArrowHead(p, QPointF(c.x(), r.top() + 1), 90);
    ArrowHead(p, QPointF(c.x(), r.bottom() - 1), 270);
}

// A stencil: a sheet with a shape cut out of it.
void StencilGlyph(QPainter& p, const QRectF& r) {
    QPainterPath sheet;
    sheet.addRect(r.adjusted(1, 1, -1, -1));
    QPainterPath hole;
    hole.addEllipse(r.center(), 5, 5);
    p.setPen(InkPen(1.3));
    p.setBrush(kTeal);
    // Subtracting the ellipse leaves a real hole: the background shows through it, and the pen
    // outlines its rim as well as the sheet's.
    p.drawPath(sheet.subtracted(hole));
}

// The stencil shrinks to 16 x 16 in the upper left. For the pencil only the box centre counts: the
// adjusted box has its centre at 13,13 and the shift of 4 brings it to 17,17. PencilGlyph leaves
// the painter turned, so the restore afterwards is needed.
void MaskEditGlyph(QPainter& p, const QRectF& r) {
    StencilGlyph(p, r.adjusted(0, 0, -4, -4));
    p.save();
    p.translate(4, 4);
    p.scale(1.0, 1.0);
    PencilGlyph(p, r.adjusted(6, 6, 0, 0));
    p.restore();
}

// Uses the same sheet and circle of radius 5 as StencilGlyph, but plain and dashed, so that the
// two cells read as a pair.
void ClearMaskGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(1.3));
    p.setBrush(kPaper);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    QPen dash = InkPen(1, kShadow);
    dash.setDashPattern({2, 2});
    p.setPen(dash);
    p.drawEllipse(r.center(), 5, 5);
}

// Five lines each way cut the box into four equal parts; in a 20 x 20 box they stand at 0, 5, 10,
// 15 and 20. The glyphs that place marks on the grid depend on these quarters.
void GridLines(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    for (int i = 0; i <= 4; ++i) {
        const qreal x = r.left() + i * r.width() / 4;
        const qreal y = r.top() + i * r.height() / 4;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void SnapGlyph(QPainter& p, const QRectF& r) {
    GridLines(p, r, kShadow);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Both dots sit on crossings of the grid: at 10,5 and at 5,15 in a 20 x 20 box.
    p.drawEllipse(QPointF(r.left() + r.width() / 2, r.top() + r.height() / 4), 2.6, 2.6);
    p.drawEllipse(QPointF(r.left() + r.width() / 4, r.top() + 3 * r.height() / 4), 2.6, 2.6);
}

void ShowGridGlyph(QPainter& p, const QRectF& r) {
    GridLines(p, r, kInk);
}

void GridStepGlyph(QPainter& p, const QRectF& r) {
    GridLines(p, r, kShadow);
    p.setPen(InkPen(1.6));
    const qreal y = r.top() + r.height() / 2;
    // The double arrow spans two parts of the grid, from the left edge to the middle line.
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + r.width() / 2 - 1, y));
    ArrowHead(p, QPointF(r.left() + r.width() / 2, y), 0);
    ArrowHead(p, QPointF(r.left() + 1, y), 180);
}

// Four small frames of a film strip; `lit` says which are in the range.
void FilmGlyph(QPainter& p, const QRectF& r, const bool lit[3]) {
    // Frames are 5 wide and start 6 apart, so three of them take 17 of the 18 units RangeBitmap
    // leaves inside a cell.
    for (int i = 0; i < 3; ++i) {
        const QRectF frame(r.left() + i * 6, r.top() + 4, 5, 13);
        p.setPen(QPen(kInk, 1));
        p.setBrush(lit[i] ? kAccent : kPaper);
        p.drawRect(frame);
    }
}

// --- whole bitmaps ----------------------------------------------------------

QImage CellStrip(const std::vector<Glyph>& glyphs, int columns, int rows, bool topDownByColumn,
                 bool bottomUpByRow) {
    // Lays the glyphs out in one of three orders, the column order winning if both flags are set.
    // In a 3 x 3 strip cell 5 falls at column 2, row 1 by rows, and at column 1, row 2 from the
    // top by columns; bottom-up, cell 0 starts the lowest row. There must be no more glyphs than
    // columns * rows, or the rest would be drawn outside the image and lost.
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

// The order of the glyphs matches the tool numbers in ToolPointer, so the two must change
// together. Cell 7 has no glyph, just as tool 7 has a crosshair without a badge.
QImage ToolsBitmap() {
    // Cell c is column c div 3, row c mod 3 from the top.
    return CellStrip({SelectionGlyph, PencilGlyph, LineGlyph, PolygonGlyph, EllipseGlyph, FillGlyph,
                      TextGlyph, nullptr, PickerGlyph},
                     3, 3, true, false);
}

// Because rows fill from the bottom, the rotation and the two blank cells form the lowest row, the
// three flips the middle one, and copy, cut and shift the top one.
QImage SelectionBitmap() {
    // Cell c is column c mod 3, row c div 3 from the bottom: 116 + c.
    return CellStrip({RotateGlyph, nullptr, nullptr,
                      [](QPainter& p, const QRectF& r) { FlipGlyph(p, r, true); },
                      [](QPainter& p, const QRectF& r) { FlipGlyph(p, r, false); }, FlipBothGlyph,
                      CopyGlyph, CutGlyph, ShiftGlyph},
                     3, 3, false, true);
}

QImage RangeBitmap() {
    QImage image = Canvas(90, 30);
    QPainter painter(&image);
    // Antialiasing is for the film frames; DrawCellFrame switches it off for its own lines and
    // restores it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Current frame only, it and the following, it and the preceding, all.
    const bool lit[4][3] = {
        {false, true, false}, {false, true, true}, {true, true, false}, {true, true, true}};
    for (int c = 0; c < 4; ++c) {
        // Four cells of 22 pixels cover 88 of the 90; the narrow frame after the loop fills the
        // last 2.
        const QRect cell(c * 22, 0, 22, 30);
        DrawCellFrame(painter, cell);
        FilmGlyph(painter, QRectF(cell).adjusted(2, 3, -2, -3), lit[c]);
        painter.setPen(QPen(kInk, 1));
        // A short tick below the middle frame marks the current one, which is lit in all four
        // cells.
        painter.drawLine(QPointF(cell.left() + 9.5, 24), QPointF(cell.left() + 9.5, 27));
    }
    DrawCellFrame(painter, QRect(88, 0, 2, 30));
    return image;
}

void DrawSky(QPainter& p, const QRectF& area) {
    // The gradient is tied to the corners of area, so the whole run of colours fits any size: the
    // 320 x 240 main picture as well as the 24 x 10 strip in FilmIcon.
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x3B, 0x5B, 0x9A));
    sky.setColorAt(0.65, QColor(0xF2, 0xA6, 0x5A));
    sky.setColorAt(1, QColor(0xF7, 0xD0, 0x8A));
    p.fillRect(area, sky);
}

// The main window's picture: an evening scene on a strip of film whose frames
// show a ball bouncing, with a pixel pencil drawing the last frame.
QImage BackgroundBitmap() {
    // Painted from back to front, since later shapes cover earlier ones: sky, sun, hills, film,
    // pencil, title. All positions are fixed for a picture of 320 x 240 and don't scale.
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawSky(p, QRectF(0, 0, 320, 240));

    QRadialGradient glow(QPointF(250, 70), 60);
    glow.setColorAt(0, QColor(255, 240, 200, 230));
    // The glow fades to zero opacity exactly at radius 60, the edge of the ellipse drawn with it,
    // so no rim shows.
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
    // The outline goes down to both lower corners so that the fill reaches the bottom of the
    // picture.
    hills.lineTo(320, 240);
    hills.lineTo(0, 240);
    p.setBrush(QColor(0x2E, 0x4A, 0x3F));
    p.drawPath(hills);

    // The film strip.
    const QRectF strip(18, 96, 284, 78);
    p.setBrush(QColor(0x1B, 0x1B, 0x22));
    p.drawRoundedRect(strip, 4, 4);
    p.setBrush(QColor(0xEC, 0xE8, 0xDF));
    // Holes are 6 wide and 12 apart, from x 24 to a last one at 288, which ends 8 before the
    // strip's right edge at 302.
    for (qreal x = strip.left() + 6; x < strip.right() - 6; x += 12) {
        p.drawRoundedRect(QRectF(x, strip.top() + 4, 6, 6), 1.5, 1.5);
        p.drawRoundedRect(QRectF(x, strip.bottom() - 10, 6, 6), 1.5, 1.5);
    }
    const int frames = 5;
    const qreal frameWidth = 50;
    // The space left over is shared by six gaps, one before each frame and one after the last:
    // (284 - 250) / 6 is about 5.7.
    const qreal gap = (strip.width() - frames * frameWidth) / (frames + 1);
    // How far the ball has fallen in each frame, 0 being the top of its path and 1 the lowest
    // point; the values mirror around the middle frame.
    const qreal bounce[frames] = {0.1, 0.55, 0.95, 0.55, 0.1};
    for (int i = 0; i < frames; ++i) {
        const QRectF frame(strip.left() + gap + i * (frameWidth + gap), strip.top() + 15,
                           frameWidth, 48);
        p.save();
        // The clip keeps ball and shadow inside their frame; the restore at the end of the loop
        // body lifts it for the next one.
        p.setClipRect(frame);
        p.fillRect(frame, QColor(0xBF, 0xE3, 0xF5));
        p.fillRect(QRectF(frame.left(), frame.bottom() - 8, frame.width(), 8),
                   QColor(0x7B, 0xB6, 0x6B));
        const qreal ground = frame.bottom() - 8;
        // The ground is 40 below the top of the frame, so the centre of the ball moves over 24
        // units from 8 down. At 0.95 it lies 30.8 below the top.
        const qreal y = frame.top() + 8 + bounce[i] * (ground - frame.top() - 16);
        // Only the middle frame, where the ball is lowest, flattens it: 8.75 wide and 5.6 high as
        // radii instead of 7 and 7, which keeps the area the same.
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
    // Each character of the pattern becomes a square of 4 x 4, so the 12 x 12 pattern covers 48 x
    // 48. With antialiasing off the squares keep hard edges.
    const int pixel = 4;
    const QPoint origin(236, 168);
    const char* pencil[] = {
        "..........##",  ".........#oo#", "........#ooo#", ".......#ooo#.",
        "......#ooo#..", ".....#ooo#...", "....#ooo#....", "...#ooo#.....",
        "..#woo#......", ".#ww##.......", "#k##.........", "##...........",
    };
    for (int row = 0; row < 12; ++row) {
        // The inner loop stops at the end of the string, while the outer one counts on exactly 12
        // rows.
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
                // Any character without a colour, here the dot, skips the fill and leaves the
                // scene visible; continue moves on to the next column, not just out of the switch.
                continue;
            }
            p.fillRect(origin.x() + column * pixel, origin.y() + row * pixel - 36, pixel, pixel,
                       colour);
        }
    }
    // Pixels the pencil has just set.
    const QColor dots[] = {QColor(0xD9, 0x4F, 0x1E), QColor(0xF2, 0xB1, 0x3A),
                           QColor(0x2A, 0x9D, 0x8F)};
    for (int i = 0; i < 3; ++i) {
        // The three squares lead away to the left of the pencil's tip, at x 224, 215 and 206, the
        // middle one 4 lower than the others.
        p.fillRect(origin.x() - 12 - i * 9, origin.y() + 16 + (i % 2) * 4, pixel, pixel, dots[i]);
    }

    // The program's name, a title in the sky; every other text of the
    // window comes from the catalogue.
    QFont title("DejaVu Sans", 22, QFont::Bold);
    // Setting a pixel size replaces the point size given above, so the title fits its box whatever
    // the screen's resolution.
    title.setPixelSize(30);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(title);
    // The title is drawn twice: first translucent black, 2 pixels right and down, as a shadow,
    // then the light text over it.
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(QRectF(22, 22, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, "Tivala");
    p.setPen(QColor(0xFF, 0xF6, 0xE6));
    p.drawText(QRectF(20, 20, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, "Tivala");
    return image;
}

// --- pointers ---------------------------------------------------------------

// Crosshair pointers keep their hot spot on the centre; the shape beside it
// says which tool draws.
QImage PointerCanvas() {
    // Pointers need a transparent ground, and a new QImage has undefined pixels, so the fill can't
    // be left out.
    QImage image(kPointerSize, kPointerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The white stroke is 2 wider than the black one drawn over it, which leaves a rim of 1 on each
// side. The pointer thus stays visible on dark and on light pictures; the order of the two strokes
// matters.
void OutlinedPath(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
}

// Four separate arms run from 2 to 7 units from the centre. The gap in the middle leaves the spot
// being aimed at uncovered.
QPainterPath CrossPath(const QPointF& c) {
    QPainterPath cross;
    cross.moveTo(c.x() - 7, c.y());
    cross.lineTo(c.x() - 2, c.y());
    cross.moveTo(c.x() + 2, c.y());
    cross.lineTo(c.x() + 7, c.y());
    cross.moveTo(c.x(), c.y() - 7);
    cross.lineTo(c.x(), c.y() - 2);
    cross.moveTo(c.x(), c.y() + 2);
    cross.lineTo(c.x(), c.y() + 7);
    return cross;
}

PointerPicture CrosshairPointer(const Glyph& badge) {
    QImage image = PointerCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The centre of pixel 8 is at 8.5, so the cross is centred on the very pixel returned as the
    // hot spot, 8,8. Moving one means moving the other.
    const QPointF centre(8.5, 8.5);
    OutlinedPath(p, CrossPath(centre), 1);
    if (badge) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(255, 255, 255, 230));
        // The badge sits to the lower right of the cross, on a near-white plate that keeps the
        // glyph readable over any picture.
        p.drawRoundedRect(QRectF(14, 14, 17, 17), 3, 3);
        badge(p, QRectF(15.5, 15.5, 14, 14));
    }
    return {image, 8, 8};
}

PointerPicture ToolPointer(int tool) {
    // Glyphs use fixed offsets meant for a 20 x 20 box, so the painter is scaled instead of the
    // box: for the badge of 14 units by 0.7. The function pointer is captured by value, so the
    // returned Glyph stays valid after ToolPointer ends.
    auto scaled = [](void (*glyph)(QPainter&, const QRectF&)) -> Glyph {
        return [glyph](QPainter& p, const QRectF& r) {
            p.save();
            p.translate(r.topLeft());
            p.scale(r.width() / 20.0, r.height() / 20.0);
            glyph(p, QRectF(0, 0, 20, 20));
            p.restore();
        };
    };
    switch (tool) {
    case 0:
        return CrosshairPointer(scaled(SelectionGlyph));
    case 1: { // a pencil whose tip is the hot spot
        QImage image = PointerCanvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The tip is the origin of the path, so this shift puts it on the hot spot 1,1; the turn
        // of 45 degrees then sends the body down to the right.
        p.translate(1, 1);
        p.rotate(45);
        QPainterPath body;
        body.moveTo(0, 0);
        body.lineTo(6, -3);
        body.lineTo(26, -3);
        body.lineTo(26, 3);
        body.lineTo(6, 3);
        body.closeSubpath();
        // The wide white stroke goes first so that it shows as a rim around the black outline.
        p.setPen(QPen(Qt::white, 3));
        p.drawPath(body);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kAccent);
        p.drawPath(body);
        p.setBrush(kPaper);
        QPolygonF tip;
        tip << QPointF(0, 0) << QPointF(6, -3) << QPointF(6, 3);
        p.drawPolygon(tip);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(1.5, 0), 1, 1);
        return {image, 1, 1};
    }
    case 2:
        return CrosshairPointer(scaled(LineGlyph));
    case 3:
        return CrosshairPointer(scaled(PolygonGlyph));
    case 4:
        return CrosshairPointer(scaled(EllipseGlyph));
    case 5:
        return CrosshairPointer(scaled(FillGlyph));
    case 6: { // an I-beam
        QImage image = PointerCanvas();
        QPainter p(&image);
        QPainterPath beam;
        beam.moveTo(12, 6);
        beam.lineTo(20, 6);
        beam.moveTo(16, 6);
        beam.lineTo(16, 25);
        beam.moveTo(12, 25);
        beam.lineTo(20, 25);
        OutlinedPath(p, beam, 1);
        // The hot spot lies on the stem at x 16, about halfway between the bars at 6 and 25.
        return {image, 16, 16};
    }
    case 7:
        // A null glyph becomes an empty Glyph, for which CrosshairPointer leaves out the badge.
        return CrosshairPointer(nullptr);
    case 8: { // a pipette whose tip is the hot spot
        QImage image = PointerCanvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // As with the pencil the tip is the origin, here shifted to 1,30; the turn of -45 degrees
        // sends the body up to the right.
        p.translate(1, 30);
        p.rotate(-45);
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(QRectF(2, -2.5, 16, 5));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(2, -2.5, 16, 5));
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(18, -4.5, 9, 9), 2, 2);
        QPolygonF tip;
        tip << QPointF(0, 0) << QPointF(2, -1.5) << QPointF(2, 1.5);
        p.drawPolygon(tip);
        return {image, 1, 30};
    }
    default: { // paste placement: a four-way move cross
        QImage image = PointerCanvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath arrows;
        const QPointF c(15.5, 15.5);
        arrows.moveTo(c.x() - 11, c.y());
        arrows.lineTo(c.x() + 11, c.y());
        arrows.moveTo(c.x(), c.y() - 11);
        arrows.lineTo(c.x(), c.y() + 11);
        OutlinedPath(p, arrows, 2);
        // One head pointing right is drawn four times, turned by a further 90 degrees each time.
        // It reaches from 9 to 14 units and so covers the end of the line at 11.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(c);
            p.rotate(90 * i);
            QPolygonF head;
            head << QPointF(14, 0) << QPointF(9, -4) << QPointF(9, 4);
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Qt::black);
            p.drawPolygon(head);
            p.restore();
        }
        return {image, 15, 15};
    }
    }
}

// --- icons ------------------------------------------------------------------

QImage IconCanvas() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws two icons: with document set a page holding a single frame, and it returns early;
// otherwise a piece of film with a sky and a ball.
QImage FilmIcon(bool document) {
    QImage image = IconCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (document) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        // The corner between 21.5 and 27.5 is cut off like a folded page. Half-unit coordinates
        // put the outline of width 1 on whole pixels, so it stays sharp under antialiasing.
        QPolygonF page;
        page << QPointF(5.5, 1.5) << QPointF(21.5, 1.5) << QPointF(27.5, 7.5) << QPointF(27.5, 30.5)
             << QPointF(5.5, 30.5);
        p.drawPolygon(page);
        p.fillRect(QRectF(8, 10, 17, 17), QColor(0x1B, 0x1B, 0x22));
        // The light centre lies 1.5 up and left of the ball's own centre, which makes it look lit
        // from that side.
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

// Draws a disc of coarse squares on a sheet of paper: 7 x 7 squares of 4 pixels fill the 28 x 28
// sheet exactly.
QImage CanvasIcon() {
    QImage image = IconCanvas();
    QPainter p(&image);
    const QColor colours[] = {QColor(0xD9, 0x4F, 0x1E), QColor(0xF2, 0xB1, 0x3A), kTeal,
                              QColor(0x3B, 0x5B, 0x9A)};
    p.fillRect(QRect(2, 2, 28, 28), kPaper);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Keeps squares within 3 of the middle one at 3,3: x 3, y 0 gives 9 and is drawn, x 0,
            // y 1 gives 9 + 4 = 13 and stays paper. The colour depends on x + y and so runs in
            // diagonal stripes.
            if ((x - 3) * (x - 3) + (y - 3) * (y - 3) <= 9) {
                p.fillRect(QRect(2 + x * 4, 2 + y * 4, 4, 4), colours[(x + y) % 4]);
            }
        }
    }
    p.setPen(kInk);
    // An outline of width 1 covers one pixel more than the rectangle's size, so 27 here lands on
    // the edge of the 28-pixel sheet.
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
        // Nine swatches of 8 pixels stand 10 apart: number 5 is column 2, row 1, at 22,12. The
        // outline below is one smaller each way so that it stays on the swatch.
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
    // The tail starts at y 22, just inside the bubble's lower edge at 23, so that the two shapes
    // overlap and simplified() can merge them into one outline without a line across the joint.
    tail << QPointF(8, 22) << QPointF(6, 30) << QPointF(15, 22);
    bubble.addPolygon(tail);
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

// An unknown number gives a null image, which callers can test with isNull().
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

PointerPicture DrawPointer(int resource) {
    // Accepts kToolPointerCount numbers from kFirstToolPointer on; the difference is the tool
    // number, so kFirstToolPointer + 1 gives the pencil. The check also keeps other numbers from
    // ending in ToolPointer's default, the move cross.
    if (resource < kFirstToolPointer || resource >= kFirstToolPointer + kToolPointerCount) {
        return {};
    }
    return ToolPointer(resource - kFirstToolPointer);
}

// QPixmap and QCursor need a running QGuiApplication, so this can't be used for static objects
// built before it; DrawPointer itself works on a QImage.
QCursor MakePointer(int resource) {
    const PointerPicture picture = DrawPointer(resource);
    return QCursor(QPixmap::fromImage(picture.image), picture.hotX, picture.hotY);
}

// The main and document icons share FilmIcon and differ only in its flag; an unknown number gives
// a null image.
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
