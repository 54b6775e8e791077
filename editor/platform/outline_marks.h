#pragma once
// The marks the editor's small windows draw over their pictures: a framed
// box around a cell or shape, a cross over a switched-on option or an unused
// colour, a plus over a protected colour. Boxes are given as their corners
// (x0, y0) to (x1, y1), the upper corner excluded, as window rectangles are.

#include "pm_painter.h"

namespace kv {

struct MarkBox {
    int x0;
    int y0;
    int x1;
    int y1;
};

// Outlines from (x0 - 1, y0 - 1) to (x1, y1), both corners drawn, then
// count - 1 more times each one pel further out (at least once in all), in
// the painter's colour and mix.
void DrawBoxOutline(PmPainter& painter, const MarkBox& box, int count);

// The two diagonals from (x0 - 1, y0 - 1) to (x1, y1) and from (x0 - 1, y1)
// to (x1, y0 - 1) in the painter's colour and mix; the mix is overpaint
// afterwards.
void DrawCross(PmPainter& painter, const MarkBox& box);

// Inverted: a vertical line at x = (x0 + x1) / 2 - 1 from y0 - 1 to y1 and a
// horizontal one at y = (y0 + y1) / 2 - 1 from x0 - 1 to x1; the mix is
// overpaint afterwards.
void DrawPlus(PmPainter& painter, const MarkBox& box);

} // namespace kv
