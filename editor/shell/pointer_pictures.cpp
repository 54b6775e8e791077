/*
 * Draws the tool pointers as 32 by 32 pictures with a hot spot each. MakePointer wraps
 * DrawPointer, which checks the resource number and hands a tool number from 0 to 9 to
 * ToolPointer. Most tools share a crosshair with a small badge, while the pencil, I-beam, pipette
 * and move cross are painted on their own. Shapes get a white edge under or around the black so
 * that they show on light and dark pictures. A hot spot must move together with the shape it
 * belongs to.
 */
#include "pointer_pictures.h"

#include "picture_style.h"
#include "tool_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {

namespace {

using namespace picture;

// Crosshair pointers keep their hot spot on the centre; the shape beside it
// says which tool draws.
QImage PointerCanvas() {
    QImage image(kPointerSize, kPointerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Strokes the path twice: the white pen is 2 wider, so 1 pixel of white stays visible on each side
// of the black. The order matters, since white drawn last would cover the black.
void OutlinedPath(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
}

// Four separate arms leave the middle open, so the pixel under the hot spot stays visible. For a
// centre of 8.5 the horizontal arms run from 1.5 to 6.5 and from 10.5 to 15.5.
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

// An empty badge gives the bare cross. The centre 8.5 is the middle of pixel 8, which is why the
// hot spot is 8, 8.
PointerPicture CrosshairPointer(const Glyph& badge) {
    QImage image = PointerCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF centre(8.5, 8.5);
    OutlinedPath(p, CrossPath(centre), 1);
    if (badge) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(255, 255, 255, 230));
        // The plate ends at 14 + 17 = 31, just inside the 32 pixel canvas, and starts beyond the
        // middle of the cross so that the hot spot stays free.
        p.drawRoundedRect(QRectF(14, 14, 17, 17), 3, 3);
        badge(p, QRectF(15.5, 15.5, 14, 14));
    }
    return {image, 8, 8};
}

PointerPicture ToolPointer(int tool) {
    // Adapts a glyph drawn in a 20 by 20 box to the rectangle it is given: the 14 wide badge gives
    // a scale of 0.7. Moving before scaling keeps the offset itself unscaled.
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
        // The origin is moved to the hot spot before turning, so point (0, 0) of the body stays at
        // pixel 1, 1 and the pencil points up and left from the lower right.
        p.translate(1, 1);
        p.rotate(45);
        QPainterPath body;
        body.moveTo(0, 0);
        body.lineTo(6, -3);
        body.lineTo(26, -3);
        body.lineTo(26, 3);
        body.lineTo(6, 3);
        body.closeSubpath();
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
        return {image, 16, 16};
    }
    case 7:
        return CrosshairPointer(nullptr);
    case 8: { // a pipette whose tip is the hot spot
        QImage image = PointerCanvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // As with the pencil, the turn is about the tip: at -45 degrees the x axis runs up and
        // right from pixel 1, 30.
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
    // DrawPointer lets only tool 9 get here.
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
        // The same right-pointing head is turned by 0, 90, 180 and 270 degrees about the centre.
        // Its base at 9 overlaps the shaft's end at 11, so no gap shows, and its point reaches
        // 15.5 + 14 = 29.5.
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

} // namespace

PointerPicture DrawPointer(int resource) {
    // A number outside 470 to 479 gives a null image with hot spot 0, 0; 475 becomes tool 5.
    if (resource < kFirstToolPointer || resource >= kFirstToolPointer + kToolPointerCount) {
        return {};
    }
    return ToolPointer(resource - kFirstToolPointer);
}

QCursor MakePointer(int resource) {
    const PointerPicture picture = DrawPointer(resource);
    return QCursor(QPixmap::fromImage(picture.image), picture.hotX, picture.hotY);
}

} // namespace kv
