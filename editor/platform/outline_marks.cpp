/*
 * Draws marks through a PmPainter so that their ends lie one pel outside the half-open box on each
 * side.
 */
#include "outline_marks.h"

#include <algorithm>

namespace kv {

void DrawBoxOutline(PmPainter& painter, const MarkBox& box, int count) {
    for (int grow = 0; grow < std::max(count, 1); ++grow) {
        const int left = box.x0 - 1 - grow;
        const int bottom = box.y0 - 1 - grow;
        // For x from 10 to 20, grow 0 gives left 9 and width 12, covering pels 9 to 20; grow 1
        // covers 8 to 21.
        painter.outlineBox({left, bottom, box.x1 + grow - left + 1, box.y1 + grow - bottom + 1});
    }
}

void DrawCross(PmPainter& painter, const MarkBox& box) {
    painter.line({box.x0 - 1, box.y0 - 1}, {box.x1, box.y1});
    painter.line({box.x0 - 1, box.y1}, {box.x1, box.y0 - 1});
    painter.setMix(Mix::Overpaint);
}

void DrawPlus(PmPainter& painter, const MarkBox& box) {
    painter.setMix(Mix::Invert);
    const int x = (box.x0 + box.x1) / 2 - 1;
    const int y = (box.y0 + box.y1) / 2 - 1;
    painter.line({x, box.y0 - 1}, {x, box.y1});
    // The pel where the lines cross is inverted twice and so keeps its old colour.
    painter.line({box.x0 - 1, y}, {box.x1, y});
    painter.setMix(Mix::Overpaint);
}

} // namespace kv
