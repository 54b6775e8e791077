/*
 * Sets the painter's colour, and for crosses its mix, then leaves the drawing to the overloads
 * without a colour; a cross in colour 0 inverts, so it cannot be painted black.
 */
#include "outline_drawing.h"

namespace kv {

void DrawBoxOutline(PmPainter& painter, const WindowBox& box, int32_t colour, int count) {
    if (colour != kKeepColour) {
        painter.setColour(static_cast<Rgb24>(colour));
    }
    DrawBoxOutline(painter, box, count);
}

void DrawCross(PmPainter& painter, const WindowBox& box, int32_t colour) {
    if (colour == 0) {
        painter.setMix(Mix::Invert);
    } else {
        painter.setMix(Mix::Overpaint);
        painter.setColour(static_cast<Rgb24>(colour));
    }
    DrawCross(painter, box);
}

} // namespace kv
