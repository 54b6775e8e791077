/*
 * Flips y between bottom-left and top-left origins; each From function undoes its To function for
 * the same parentHeight.
 */
#include "pm_rect.h"

namespace kv {

QRect ToQtGeometry(const PmRect& rect, int parentHeight) {
    return QRect(rect.x, parentHeight - rect.y - rect.cy, rect.cx, rect.cy);
}

PmRect FromQtGeometry(const QRect& rect, int parentHeight) {
    return PmRect{rect.x(), parentHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

QPoint ToQtPoint(const PmPoint& point, int parentHeight) {
    // Points name a pel, hence the 1: with parentHeight 100, y 0 is row 99.
    return QPoint(point.x, parentHeight - 1 - point.y);
}

PmPoint FromQtPoint(const QPoint& point, int parentHeight) {
    return PmPoint{point.x(), parentHeight - 1 - point.y()};
}

} // namespace kv
