#pragma once
// Window geometry as the editor's layout code computes it: origin at the
// bottom-left corner of the parent, y growing upwards. Qt counts from the top;
// the conversion lives here and nowhere else.

#include <QPoint>
#include <QRect>

namespace kv {

struct PmPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PmPoint&, const PmPoint&) = default;
};

// A rectangle given by its lower-left corner and its size.
struct PmRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    friend bool operator==(const PmRect&, const PmRect&) = default;
};

// Geometry inside a parent whose height is parentHeight.
QRect ToQtGeometry(const PmRect& rect, int parentHeight);
PmRect FromQtGeometry(const QRect& rect, int parentHeight);

// A pel position: PM row y is Qt row parentHeight - 1 - y.
QPoint ToQtPoint(const PmPoint& point, int parentHeight);
PmPoint FromQtPoint(const QPoint& point, int parentHeight);

} // namespace kv
