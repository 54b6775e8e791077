/*
 * Goes through a document that was read without error and aborts at the first broken rule, so that
 * a fuzz run stops there with a message. The images are counted on the way, because the repairs
 * are checked against that number.
 */
#include "frame_check.h"

#include "frame_access.h"

#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "document read without error is broken: %s\n", what);
    std::abort();
}

} // namespace

void CheckReadDocument(const GifDocument* doc) {
    volatile uint8_t sink = 0;
    uint32_t images = 0;
    for (const ImageBlock* image : Images(*doc)) {
        ++images;
        const FrameReader frame = ReadFrame(*image);
        if (!frame.Present()) {
            Broken("image without pixels");
        }
        if (image->localColours != nullptr) {
            Broken("local colour table left after unification");
        }
        if (frame.Width() != doc->canvasWidth || frame.Height() != doc->canvasHeight) {
            Broken("frame buffer differs from the canvas");
        }
        const size_t size = frame.Size();
        // Reads the last pixel, so a buffer shorter than its stated size can show up under a
        // memory checker; the volatile sink keeps the read from being optimised away.
        sink = sink + frame.Pixels()[size > 0 ? size - 1 : 0];
    }
    // A repair names an image of the document, or for a file cut short the
    // place just after the last one.
    if (doc->repairs.count > doc->repairs.capacity) {
        Broken("repair list longer than its allocation");
    }
    for (int32_t i = 0; i < doc->repairs.count; ++i) {
        const Repair& repair = doc->repairs.entries[i];
        const bool after = repair.kind == RepairKind::kFileCutShort;
        // With 3 images, frames 0 to 2 pass for each kind of repair, and 3 only for kFileCutShort.
        if (repair.frame > images || (!after && repair.frame == images)) {
            Broken("repair names no image");
        }
    }
}

} // namespace kv
