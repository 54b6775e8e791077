/*
 * Turns square pen dabs and straight runs into cell writes cut to the canvas. The brush and the
 * thick horizontal run are built from HorizontalSpan, the thick vertical run from VerticalSpan.
 * Those two do all the clipping, so callers may pass coordinates off the image.
 */
#include "pen_spans.h"

#include "plot_gate.h"

#include <algorithm>

namespace kv {

namespace {

// Sizes below 1 count as 1, so a pen covers at least one cell.
int32_t PenSize(const PaintTarget& target) {
    return std::max<int32_t>(target.penSize, 1);
}

} // namespace

// The two offsets together span exactly the pen size: size 3 gives -1 to 1, size 4 gives -1 to 2.
// An even pen thus reaches one cell further up and to the right.
int32_t PenLowOffset(int32_t penSize) {
    return -((std::max<int32_t>(penSize, 1) - 1) / 2);
}

int32_t PenHighOffset(int32_t penSize) {
    return std::max<int32_t>(penSize, 1) / 2;
}

void PlotBrush(const PaintTarget& target, int64_t row, int64_t column, uint8_t colour) {
    const int32_t pen = PenSize(target);
    const int64_t left = column + PenLowOffset(pen);
    const int64_t bottom = row + PenLowOffset(pen);
    for (int64_t y = bottom; y < bottom + pen; ++y)
        HorizontalSpan(target, y, left, left + pen - 1, colour);
}

void HorizontalSpan(const PaintTarget& target, int64_t row, int64_t x0, int64_t x1,
                    uint8_t colour) {
    const int64_t width = target.document->canvasWidth;
    const int64_t height = target.document->canvasHeight;
    if (row < 0 || row >= height)
        return;
    const int64_t left = std::max<int64_t>(std::min(x0, x1), 0);
    const int64_t right = std::min<int64_t>(std::max(x0, x1), width - 1);
    // A run from 7 to -2 on a width of 5 becomes 0 to 4. One wholly outside leaves left above
    // right, and must stop here because its negative length would wrap to a huge size_t.
    if (left > right)
        return;
    PlotOrMaskRun(target, size_t(row * width + left), size_t(right - left + 1), colour);
}

void VerticalSpan(const PaintTarget& target, int64_t column, int64_t y0, int64_t y1,
                  uint8_t colour) {
    const int64_t width = target.document->canvasWidth;
    const int64_t height = target.document->canvasHeight;
    if (column < 0 || column >= width)
        return;
    const int64_t bottom = std::max<int64_t>(std::min(y0, y1), 0);
    const int64_t top = std::min<int64_t>(std::max(y0, y1), height - 1);
    // Cells of a column lie width apart, so they cannot be passed on as one run.
    for (int64_t y = bottom; y <= top; ++y)
        PlotOrMask(target, size_t(y * width + column), colour);
}

void ThickHorizontalSpan(const PaintTarget& target, int64_t row, int64_t x0, int64_t x1,
                         uint8_t colour) {
    const int32_t pen = PenSize(target);
    // Rows off the image are dropped one by one, so a pen partly over the edge still draws the
    // rest.
    for (int64_t offset = PenLowOffset(pen); offset <= PenHighOffset(pen); ++offset)
        HorizontalSpan(target, row + offset, x0, x1, colour);
}

void ThickVerticalSpan(const PaintTarget& target, int64_t column, int64_t y0, int64_t y1,
                       uint8_t colour) {
    const int32_t pen = PenSize(target);
    for (int64_t offset = PenLowOffset(pen); offset <= PenHighOffset(pen); ++offset)
        VerticalSpan(target, column + offset, y0, y1, colour);
}

} // namespace kv
