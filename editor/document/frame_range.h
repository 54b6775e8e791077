#pragma once
// The frames a pixel operation writes: the current frame alone, or with the
// frames after or before it, or every frame of the document.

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

// Calls visit(ImageBlock*) for every image of the range that has pixels: from the first block
// for kRangeAll, from current along next or prev for kRangeFollowing and
// kRangePreceding, current alone otherwise (nothing when current is null).
template <typename Visit>
void ForEachFrameInRange(GifDocument* doc, ImageBlock* current, uint8_t range, Visit visit) {
    auto visitImage = [&visit](Block* block) {
        if (block->kind == kImageBlock && static_cast<ImageBlock*>(block)->pixels != nullptr) {
            visit(static_cast<ImageBlock*>(block));
        }
    };
    switch (range) {
    case kRangeAll:
        for (Block* block = doc->first; block != nullptr; block = block->next) {
            visitImage(block);
        }
        break;
    case kRangeFollowing:
        for (Block* block = current; block != nullptr; block = block->next) {
            visitImage(block);
        }
        break;
    case kRangePreceding:
        for (Block* block = current; block != nullptr; block = block->prev) {
            visitImage(block);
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
