/*
 * Gives pictures a shared round-ended pen and a sky gradient that stretches to whatever area it
 * fills, turning from blue to orange 65 % down.
 */
#include "picture_style.h"

#include <QLinearGradient>

namespace kv::picture {

QPen InkPen(qreal width, const QColor& colour) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawSky(QPainter& p, const QRectF& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x3B, 0x5B, 0x9A));
    sky.setColorAt(0.65, QColor(0xF2, 0xA6, 0x5A));
    sky.setColorAt(1, QColor(0xF7, 0xD0, 0x8A));
    p.fillRect(area, sky);
}

} // namespace kv::picture
