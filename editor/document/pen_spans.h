#pragma once
// The square pen and straight runs: the building blocks of strokes, lines
// and filled shapes. Everything is cut to the image; while the mask is
// edited the mask cells are written instead of the frames.

#include "paint_target.h"

#include <cstdint>

namespace kv {

// Rows (or columns) the pen covers around a line: for pen size p the offsets
// −((p − 1) / 2) to p / 2.
int32_t PenLowOffset(int32_t penSize);
int32_t PenHighOffset(int32_t penSize);

// The pen at (column, row): the penSize × penSize square whose lower-left
// corner is (column − (penSize − 1) / 2, row − (penSize − 1) / 2).
void PlotBrush(const PaintTarget& target, int64_t row, int64_t column, uint8_t colour);

// The pixels of a row from min(x0, x1) to max(x0, x1), both included.
void HorizontalSpan(const PaintTarget& target, int64_t row, int64_t x0, int64_t x1, uint8_t colour);

// The pixels of a column from min(y0, y1) to max(y0, y1), both included.
void VerticalSpan(const PaintTarget& target, int64_t column, int64_t y0, int64_t y1,
                  uint8_t colour);

// HorizontalSpan on the pen's rows around row: the pen widens the run across
// it, not at its ends.
void ThickHorizontalSpan(const PaintTarget& target, int64_t row, int64_t x0, int64_t x1,
                         uint8_t colour);

// VerticalSpan on the pen's columns around column.
void ThickVerticalSpan(const PaintTarget& target, int64_t column, int64_t y0, int64_t y1,
                       uint8_t colour);

} // namespace kv
