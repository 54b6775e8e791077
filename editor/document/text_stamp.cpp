/*
 * Scales a glyph mask into the shape box and paints it: each ink cell becomes a rectangle of
 * canvas pixels, cut to the canvas, and goes out row by row as runs through PlotOrMaskRun.
 */
#include "text_stamp.h"

#include "plot_gate.h"
#include "shape_box.h"

#include <algorithm>

namespace kv {

void StampTextMask(const PaintTarget& target, const GlyphMask& glyphs) {
    const ShapeBox box = ShapeBoxOf(target.shape.anchorX, target.shape.anchorY,
                                    target.shape.extentX, target.shape.extentY);
    const int64_t tw = glyphs.width;
    const int64_t th = glyphs.height;
    if (box.Empty() || tw < 1 || th < 2 || glyphs.cells == nullptr)
        return;
    const int64_t width = target.document->canvasWidth;
    const int64_t height = target.document->canvasHeight;
    for (int64_t i = 0; i + 1 < th; ++i) {
        // Multiplying before dividing makes neighbouring mask rows share an edge, with no gap: 3
        // mask rows in a box 5 high start at 0, 1 and 3.
        const int64_t rowFrom = std::max<int64_t>(box.bottom + i * box.height / th, 0);
        const int64_t rowTo = std::min<int64_t>(box.bottom + (i + 1) * box.height / th, height);
        const uint8_t* source = glyphs.cells + i * tw;
        for (int64_t l = 0; l < tw; ++l) {
            if (source[l] == 0)
                continue;
            const int64_t columnFrom = std::max<int64_t>(box.left + l * box.width / tw, 0);
            const int64_t columnTo = std::min<int64_t>(box.left + (l + 1) * box.width / tw, width);
            // A cell shrunk to nothing or off the canvas stops here; the run length below could
            // otherwise wrap to a huge number.
            if (columnFrom >= columnTo)
                continue;
            for (int64_t row = rowFrom; row < rowTo; ++row)
                PlotOrMaskRun(target, size_t(row * width + columnFrom),
                              size_t(columnTo - columnFrom), target.drawColour);
        }
    }
}

} // namespace kv
