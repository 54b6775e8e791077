#pragma once
// The look the editor's own pictures share: one palette, so that the tool
// windows look alike, the ink pen their glyphs are drawn with, and the
// evening sky of the main window's picture that the window icons repeat.

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <functional>

namespace kv::picture {

inline const QColor kFace(0xEC, 0xE8, 0xDF);
inline const QColor kLight(0xFF, 0xFF, 0xFF);
inline const QColor kShadow(0x9A, 0x94, 0x88);
inline const QColor kInk(0x1F, 0x2A, 0x44);
inline const QColor kAccent(0xE8, 0x77, 0x2E);
inline const QColor kTeal(0x2A, 0x9D, 0x8F);
inline const QColor kPaper(0xFF, 0xFD, 0xF6);

// Something drawn inside the given box.
using Glyph = std::function<void(QPainter&, const QRectF&)>;

QPen InkPen(qreal width = 2.0, const QColor& colour = kInk);

// A sky from blue above to warm light at the horizon, filling area.
void DrawSky(QPainter& p, const QRectF& area);

} // namespace kv::picture
