#pragma once
// Outlines the canvas and the tool windows draw over what they show: a frame
// of several pels around a box, a cross that marks a switched-on option, and
// a plus that marks a palette cell. Boxes are given by their corners in
// bottom-left window coordinates, (x0, y0) to (x1, y1).

#include "outline_marks.h"
#include "pm_painter.h"

#include <cstdint>

namespace kv {

// Boxes in window coordinates are the same as the small windows' marks.
using WindowBox = MarkBox;

// The colour to keep: the painter's colour and mix stay as they are.
constexpr int32_t kKeepColour = -1;

// Outlines (x0 - 1, y0 - 1) to (x1, y1), then the box grown by one pel on
// every side, and so on: count outlines in all, at least one. Unless colour
// is kKeepColour it becomes the painter's colour (0xRRGGBB); the mix is the
// painter's.
void DrawBoxOutline(PmPainter& painter, const WindowBox& box, int32_t colour, int count);

// The two diagonals from (x0 - 1, y0 - 1) to (x1, y1) and from (x0 - 1, y1)
// to (x1, y0 - 1): colour 0 inverts what is there, any other colour paints.
// The painter overpaints afterwards.
void DrawCross(PmPainter& painter, const WindowBox& box, int32_t colour);

// The plus over a palette cell is DrawPlus of outline_marks.h.

} // namespace kv
