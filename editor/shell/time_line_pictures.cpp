/*
 * Paints the button pictures in code: three bars on the left for the delays, and an equal, plus or
 * minus sign on the right. DrawTimeLineBitmap checks the number, prepares a transparent image and
 * picks the bar heights and the sign.
 */
#include "time_line_pictures.h"

#include "picture_style.h"

#include <QPainter>

namespace kv {

namespace {

using namespace picture;

// Three bars standing for three frames' delays, of the given heights (in
// tenths of the picture's height).
void DelayBars(QPainter& p, const int (&heights)[3]) {
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    for (int i = 0; i < 3; ++i) {
        // With a height of 16 there are 14 pels to share out: a 5 gives a bar 7 high, from 8 down
        // to the common base line at 15.
        const qreal h = heights[i] * (kTimeLineBitmapHeight - 2) / 10.0;
        p.drawRect(QRectF(1 + i * 5, kTimeLineBitmapHeight - 1 - h, 4, h));
    }
}

// A plus or a minus right of the bars.
void Sign(QPainter& p, bool plus) {
    p.setPen(InkPen(2.0));
    // The sign spans 16.5 to 24.5, clear of the last bar, which ends at 15.
    const qreal cx = 20.5;
    const qreal cy = kTimeLineBitmapHeight / 2.0;
    p.drawLine(QPointF(cx - 4, cy), QPointF(cx + 4, cy));
    if (plus) {
        p.drawLine(QPointF(cx, cy - 4), QPointF(cx, cy + 4));
    }
}

void EqualSign(QPainter& p) {
    p.setPen(InkPen(2.0));
    const qreal cy = kTimeLineBitmapHeight / 2.0;
    p.drawLine(QPointF(16.5, cy - 2.5), QPointF(24.5, cy - 2.5));
    p.drawLine(QPointF(16.5, cy + 2.5), QPointF(24.5, cy + 2.5));
}

} // namespace

QImage DrawTimeLineBitmap(int resource) {
    // Unknown numbers leave here, so the default case below can only be the shorter delays.
    if (resource != kEqualDelaysBitmap && resource != kLongerDelaysBitmap &&
        resource != kShorterDelaysBitmap) {
        return {};
    }
    QImage image(kTimeLineBitmapWidth, kTimeLineBitmapHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (resource) {
    case kEqualDelaysBitmap:
        DelayBars(p, {6, 6, 6});
        EqualSign(p);
        break;
    case kLongerDelaysBitmap:
        DelayBars(p, {5, 8, 7});
        Sign(p, true);
        break;
    default:
        DelayBars(p, {3, 6, 5});
        Sign(p, false);
        break;
    }
    return image;
}

} // namespace kv
