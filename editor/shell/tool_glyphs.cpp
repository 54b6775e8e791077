/*
 * Draws small pictures with a QPainter, each placed by the edges or the centre of the box it is
 * given. Coordinates grow downwards, while the angles given to the helpers run counter-clockwise
 * from the right. Later shapes cover earlier ones, so the order of the calls decides what lies in
 * front. Many glyphs leave pen and brush changed, and PencilGlyph and PickerGlyph also leave the
 * painter moved and turned; a caller that draws on with the same painter has to save and restore
 * it, as MaskEditGlyph does.
 */
#include "tool_glyphs.h"

#include "picture_style.h"

#include <QPainterPath>
#include <cmath>

namespace kv::picture {

namespace {

// The sine is negated because y grows downwards, so the corners run counter-clockwise. With radius
// 9, 5 sides and a start of 90 degrees, the first corner is at (0, -9) from the centre, straight
// up, and the second, at 162 degrees, at about (-8.6, -2.8).
QPolygonF RegularPolygon(const QPointF& centre, qreal radius, int sides, qreal startDegrees) {
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i) {
        const qreal angle = (startDegrees + 360.0 * i / sides) * M_PI / 180.0;
        polygon << centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
    }
    return polygon;
}

// The head points towards the given angle, with 0 to the right and 90 up. From the tip, `back`
// goes 4.5 against that direction and `side` 3.5 across it, so the head is 4.5 long and 7 wide. At
// 0 degrees the rear corners lie at (-4.5, 3.5) and (-4.5, -3.5) from the tip.
void ArrowHead(QPainter& p, const QPointF& tip, qreal degrees) {
    const qreal a = degrees * M_PI / 180.0;
    const QPointF back(-std::cos(a) * 4.5, std::sin(a) * 4.5);
    const QPointF side(std::sin(a) * 3.5, std::cos(a) * 3.5);
    QPolygonF head;
    head << tip << tip + back + side << tip + back - side;
    // Saved so that the caller's pen survives and it can go on drawing lines after an arrow head.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(p.pen().color());
    p.setBrush(kInk);
    p.drawPolygon(head);
    p.restore();
}

// Five lines each way, both edges included, make 4 x 4 cells; in a box 20 wide they stand 5 apart.
// The pen stays set to the grid colour.
void GridLines(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    for (int i = 0; i <= 4; ++i) {
        const qreal x = r.left() + i * r.width() / 4;
        const qreal y = r.top() + i * r.height() / 4;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

} // namespace

void SelectionGlyph(QPainter& p, const QRectF& r) {
    QPen pen = InkPen(1.5);
    // Qt measures dash lengths in pen widths, so another pen width changes the dashes as well.
    pen.setDashPattern({2, 2});
    p.setPen(pen);
    p.drawRect(r.adjusted(1, 3, -1, -3));
}

// The pencil is laid out along the x axis around the centre: point from -11 to -5, body to 7, end
// piece to 10. Turning by -45 degrees, counter-clockwise on the screen, brings the point to the
// lower left.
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
    p.setBrush(kAccent);
    // The dots come after the line to cover its ends.
    p.setPen(Qt::NoPen);
    p.drawEllipse(r.bottomLeft() + QPointF(2, -2), 2.5, 2.5);
    p.drawEllipse(r.topRight() + QPointF(-2, 2), 2.5, 2.5);
}

void PolygonGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(RegularPolygon(r.center(), 9, 5, 90));
}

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
    // Back to the box's own coordinates, so that the drop hangs upright instead of tilting with
    // the bucket.
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    QPainterPath drop;
    const QPointF tip = r.topRight() + QPointF(-3, 8);
    drop.moveTo(tip);
    // The curve starts and ends at the tip, which closes the drop. It does not reach its control
    // points: halfway along it is 0.75 x 6 = 4.5 below the tip, its lowest point.
    drop.cubicTo(tip + QPointF(4, 6), tip + QPointF(-4, 6), tip);
    p.drawPath(drop);
}

void TextGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2.2));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 1), QPointF(r.center().x(), r.top() + 1));
    p.drawLine(QPointF(r.right() - 3, r.bottom() - 1), QPointF(r.center().x(), r.top() + 1));
    // In a 20 x 20 box the left leg runs from (3, 19) to (10, 1) and passes x 5.3 at the bar's
    // height, y 13. The bar starts at 6.5, so it stays between the legs.
    p.drawLine(QPointF(r.left() + 6.5, r.bottom() - 7), QPointF(r.right() - 6.5, r.bottom() - 7));
}

// Drawn upright around the centre, bulb above and drop below, then seen turned 45 degrees
// clockwise: the bulb points to the upper right and the drop falls at the lower left.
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

void RotateGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(2));
    const QRectF arc = r.adjusted(2, 2, -2, -2);
    // Qt takes sixteenths of a degree, counter-clockwise from the right. The arc runs from 30 to
    // 310 degrees and leaves a gap of 50 at the right.
    p.drawArc(arc, 30 * 16, 280 * 16);
    // Finds the arc's starting end for the arrow head; this angle must match the start given to
    // drawArc(). In a 20 x 20 box the radius is 8 and the end lies about (6.9, -4) from the
    // centre.
    const qreal a = 30 * M_PI / 180.0;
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
    // A quarter turn about the box's centre lets the same drawing serve both directions; the
    // filled left half ends up on top. The box should be square, or the turned picture no longer
    // fits it.
    if (vertical) {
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

// The two squares change places under a half turn about the centre: in a 20 x 20 box one covers 1
// to 8 both ways, the other 12 to 19.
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
    p.setBrush(kTeal.lighter(150));
    // Drawn second, so this sheet hides the corner of the first where they overlap.
    p.drawRect(QRectF(r.left() + 7, r.top() + 6, 11, 13));
}

// The blades cross above the handles: in a 20 x 20 box they run from (5, 1) to (13, 14) and from
// (15, 1) to (7, 14), meeting at about (10, 9).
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
    p.drawLine(QPointF(r.left() + 2, c.y()), QPointF(r.right() - 2, c.y()));
    p.drawLine(QPointF(c.x(), r.top() + 2), QPointF(c.x(), r.bottom() - 2));
    // The tips lie 1 inside the box and the lines stop 2 inside, so each head covers the end of
    // its line.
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
    // Subtracting the path leaves a real hole, through which whatever was painted before stays
    // visible.
    p.drawPath(sheet.subtracted(hole));
}

void MaskEditGlyph(QPainter& p, const QRectF& r) {
    StencilGlyph(p, r.adjusted(0, 0, -4, -4));
    // Keeps the shift and PencilGlyph's own turn from reaching the caller's painter.
    p.save();
    p.translate(4, 4);
    p.scale(1.0, 1.0);
    PencilGlyph(p, r.adjusted(6, 6, 0, 0));
    p.restore();
}

void ClearMaskGlyph(QPainter& p, const QRectF& r) {
    p.setPen(InkPen(1.3));
    p.setBrush(kPaper);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    QPen dash = InkPen(1, kShadow);
    dash.setDashPattern({2, 2});
    p.setPen(dash);
    p.drawEllipse(r.center(), 5, 5);
}

void SnapGlyph(QPainter& p, const QRectF& r) {
    GridLines(p, r, kShadow);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Both dots sit on crossings of the grid: (10, 5) and (5, 15) in a 20 x 20 box.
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
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + r.width() / 2 - 1, y));
    // The double arrow spans two cells, from the left edge to the middle line.
    ArrowHead(p, QPointF(r.left() + r.width() / 2, y), 0);
    ArrowHead(p, QPointF(r.left() + 1, y), 180);
}

// Four small frames of a film strip; `lit` says which are in the range.
void FilmGlyph(QPainter& p, const QRectF& r, const bool lit[3]) {
    // Frames 5 wide start every 6, leaving gaps of 1. `lit` arrives as a plain pointer, so the
    // caller must supply three entries.
    for (int i = 0; i < 3; ++i) {
        const QRectF frame(r.left() + i * 6, r.top() + 4, 5, 13);
        p.setPen(QPen(kInk, 1));
        p.setBrush(lit[i] ? kAccent : kPaper);
        p.drawRect(frame);
    }
}

} // namespace kv::picture
