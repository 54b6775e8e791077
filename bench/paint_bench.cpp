/*
 * Times flood fills and a filled ellipse on large blank documents built in memory, and prints a
 * median for each. Every case makes a document, points a paint target at its first image and
 * repeats the operation with alternating colours. Any operation that returns nonzero marks the
 * whole bench as failed, but the later cases still run and print.
 */
#include "paint_bench.h"

#include "ellipse_shape.h"
#include "flood_fill.h"
#include "frame_access.h"
#include "gif_document.h"
#include "measure.h"
#include "paint_target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv::bench {

namespace {

constexpr int kRuns = 7;

// The canvas size is set before any image is made, since NewCanvasImage is given nothing but the
// document.
DocumentPtr BlankDocument(uint32_t width, uint32_t height, int frames) {
    DocumentPtr doc = NewDocument("paint-bench.gif");
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    for (int f = 0; f < frames; ++f) {
        InsertBlock(doc.get(), NewCanvasImage(*doc).release(), doc->last);
    }
    return doc;
}

PaintTarget TargetOn(GifDocument* doc, uint8_t range) {
    PaintTarget target{};
    target.document = doc;
    // The cast relies on the first block being an image, which holds for documents from
    // BlankDocument with at least one frame.
    target.currentImage = static_cast<ImageBlock*>(doc->first);
    target.frameRange = range;
    target.penSize = 1;
    return target;
}

// Every run fills the whole region again with the other colour, so each run
// has the same work.
double TimeFill(PaintTarget target, bool& failed) {
    target.shape.cursorX = int32_t(target.document->canvasWidth / 2);
    target.shape.cursorY = int32_t(target.document->canvasHeight / 2);
    int run = 0;
    return MedianMilliseconds(kRuns, [&] {
        // The counter lives outside the lambda, so successive runs use 1, 2, 1, 2 and so on.
        target.drawColour = uint8_t(1 + run++ % 2);
        failed |= FloodFill(target) != 0;
    });
}

} // namespace

bool RunPaintBench() {
    bool failed = false;
    DocumentPtr big = BlankDocument(4000, 3000, 1);
    const double fill = TimeFill(TargetOn(big.get(), kRangeCurrent), failed);
    std::printf("paint_ms fill_4000x3000 %.2f\n", fill);

    PaintTarget ellipse = TargetOn(big.get(), kRangeCurrent);
    ellipse.shape = {0, 0, 4000, 3000, 0, 0};
    int run = 0;
    const double filledEllipse = MedianMilliseconds(kRuns, [&] {
        // Colours 3 and 4 differ from the 1 and 2 that the fill before used on this same document,
        // so the first ellipse also changes pixels.
        ellipse.drawColour = uint8_t(3 + run++ % 2);
        failed |= DrawEllipseShape(ellipse, true) != 0;
    });
    std::printf("paint_ms ellipse_4000x3000 %.2f\n", filledEllipse);

    // Corridors one pixel wide joined at alternate ends: a region with the
    // most turns a frame of this size can hold.
    DocumentPtr comb = BlankDocument(4000, 3000, 1);
    {
        // The inner block ends the writer's life before the timed fills begin.
        const FrameWriter frame = WriteFrame(*static_cast<ImageBlock*>(comb->first));
        for (uint32_t column = 1; column < 4000; column += 2) {
            // Column 1 is open at row 2999, column 3 at row 0, column 5 at row 2999 again, so the
            // path must run the length of a corridor to reach the next.
            const uint32_t gap = (column / 2) % 2 == 0 ? 2999 : 0;
            for (uint32_t row = 0; row < 3000; ++row) {
                // The wall colour 9 is neither of the fill colours, so the walls still bound the
                // region on every run.
                if (row != gap)
                    frame.At(column, row) = 9;
            }
        }
    }
    PaintTarget corridor = TargetOn(comb.get(), kRangeCurrent);
    // Column 0 is the first corridor, with a way out at only one end.
    corridor.shape.cursorX = corridor.shape.cursorY = 0;
    int combRun = 0;
    const double winding = MedianMilliseconds(kRuns, [&] {
        corridor.drawColour = uint8_t(1 + combRun++ % 2);
        failed |= FloodFill(corridor) != 0;
    });
    std::printf("paint_ms fill_corridors_4000x3000 %.2f\n", winding);

    DocumentPtr animation = BlankDocument(640, 480, 50);
    const double range = TimeFill(TargetOn(animation.get(), kRangeAll), failed);
    std::printf("paint_ms fill_640x480_50frames %.2f\n", range);
    return !failed;
}

} // namespace kv::bench
