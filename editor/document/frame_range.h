#pragma once
// The frames a pixel operation reaches: the current frame only, the current
// frame and those after it, the current frame and those before it, or all.

#include "gif_document.h"
#include "paint_target.h"

namespace kv {

// Calls visit(ImageBlock*) for every image block of the range that has pixels.
template <typename Visit>
void ForEachFrameInRange(GifDocument* document, ImageBlock* current, uint8_t range, Visit visit) {
    auto visitImage = [&visit](Block* block) {
        if (block->kind == kImageBlock && static_cast<ImageBlock*>(block)->pixels != nullptr)
            visit(static_cast<ImageBlock*>(block));
    };
    switch (range) {
    case kPaintAllFrames:
        for (Block* block = document->first; block != nullptr; block = block->next)
            visitImage(block);
        break;
    case kPaintFollowingFrames:
        for (Block* block = current; block != nullptr; block = block->next)
            visitImage(block);
        break;
    case kPaintPrecedingFrames:
        for (Block* block = current; block != nullptr; block = block->prev)
            visitImage(block);
        break;
    default:
        if (current != nullptr)
            visitImage(current);
        break;
    }
}

} // namespace kv
