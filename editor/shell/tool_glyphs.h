#pragma once
// The small pictures of the editor's tools and commands, each drawn inside a
// box of 20 x 20 (any box: they scale with it). The tool window bitmaps put
// them in their cells and the tool pointers wear some of them as a badge.

#include <QPainter>
#include <QRectF>

namespace kv::picture {

void SelectionGlyph(QPainter& p, const QRectF& r);
void PencilGlyph(QPainter& p, const QRectF& r);
void LineGlyph(QPainter& p, const QRectF& r);
void PolygonGlyph(QPainter& p, const QRectF& r);
void EllipseGlyph(QPainter& p, const QRectF& r);
void FillGlyph(QPainter& p, const QRectF& r);
void TextGlyph(QPainter& p, const QRectF& r);
void PickerGlyph(QPainter& p, const QRectF& r);
void RotateGlyph(QPainter& p, const QRectF& r);
void FlipGlyph(QPainter& p, const QRectF& r, bool vertical);
void FlipBothGlyph(QPainter& p, const QRectF& r);
void CopyGlyph(QPainter& p, const QRectF& r);
void CutGlyph(QPainter& p, const QRectF& r);
void ShiftGlyph(QPainter& p, const QRectF& r);
void StencilGlyph(QPainter& p, const QRectF& r);
void MaskEditGlyph(QPainter& p, const QRectF& r);
void ClearMaskGlyph(QPainter& p, const QRectF& r);
void SnapGlyph(QPainter& p, const QRectF& r);
void ShowGridGlyph(QPainter& p, const QRectF& r);
void GridStepGlyph(QPainter& p, const QRectF& r);
void FilmGlyph(QPainter& p, const QRectF& r, const bool lit[3]);

} // namespace kv::picture
