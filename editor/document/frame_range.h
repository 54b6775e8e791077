#pragma once
// The frames a pixel operation writes: the current frame alone, or with the
// frames after or before it, or every frame of the document.

#include "frame_access.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

enum FrameRange : uint8_t {
    kRangeCurrent = 0,
    kRangeFollowing = 1, // the current frame and all after it
    kRangePreceding = 2, // the current frame and all before it
    kRangeAll = 3,
};

// Calls visit(ImageBlock*) for every image of the range that has pixels, held
// whole during the call (its pixels field may be used): from the first block
// for kRangeAll, from current along next or prev for kRangeFollowing and
// kRangePreceding, current alone otherwise (nothing when current is null).
template <typename Visit>
void ForEachFrameInRange(GifDocument* doc, ImageBlock* current, uint8_t range, Visit visit) {
    auto visitImage = [&visit](ImageBlock* image) {
        const FrameWriter frame = WriteFrame(*image);
        if (frame.Present()) {
            visit(image);
        }
    };
    switch (range) {
    case kRangeAll:
        for (ImageBlock* image : Images(*doc)) {
            visitImage(image);
        }
        break;
    case kRangeFollowing:
        for (ImageBlock* image : ImagesFrom(current)) {
            visitImage(image);
        }
        break;
    case kRangePreceding:
        for (ImageBlock* image : ImagesBackFrom(current)) {
            visitImage(image);
        }
        break;
    default:
        if (current != nullptr) {
            visitImage(current);
        }
        break;
    }
}

// The images of the range in visiting order.
std::vector<ImageBlock*> FramesInRange(GifDocument* doc, ImageBlock* current, uint8_t range);

} // namespace kv
