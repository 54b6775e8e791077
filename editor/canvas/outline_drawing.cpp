#include "outline_drawing.h"

#include <algorithm>

namespace kv {

void DrawBoxOutline(PmPainter& painter, const WindowBox& box, int32_t colour, int count) {
    if (colour != kKeepColour) {
        painter.setColour(static_cast<Rgb24>(colour));
    }
    const int outlines = std::max(count, 1);
    for (int i = 0; i < outlines; ++i) {
        const int32_t left = box.x0 - 1 - i;
        const int32_t bottom = box.y0 - 1 - i;
        const int32_t right = box.x1 + i;
        const int32_t top = box.y1 + i;
        painter.outlineBox(PmRect{left, bottom, right - left + 1, top - bottom + 1});
    }
}

void DrawCross(PmPainter& painter, const WindowBox& box, int32_t colour) {
    if (colour == 0) {
        painter.setMix(Mix::Invert);
    } else {
        painter.setMix(Mix::Overpaint);
        painter.setColour(static_cast<Rgb24>(colour));
    }
    painter.line({box.x0 - 1, box.y0 - 1}, {box.x1, box.y1});
    painter.line({box.x0 - 1, box.y1}, {box.x1, box.y0 - 1});
    painter.setMix(Mix::Overpaint);
}

void DrawPlus(PmPainter& painter, const WindowBox& box) {
    painter.setMix(Mix::Invert);
    const int32_t x = (box.x0 + box.x1) / 2 - 1;
    const int32_t y = (box.y0 + box.y1) / 2 - 1;
    painter.line({x, box.y0 - 1}, {x, box.y1});
    painter.line({box.x0 - 1, y}, {box.x1, y});
    painter.setMix(Mix::Overpaint);
}

} // namespace kv
