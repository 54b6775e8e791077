#include "image_index.h"

namespace kv {

ImageBlock* NthImage(const GifDocument* doc, int32_t n) {
    if (doc == nullptr || n < 0) {
        return nullptr;
    }
    for (Block* block = doc->first; block != nullptr; block = block->next) {
        if (block->kind == kImageBlock && n-- == 0) {
            return static_cast<ImageBlock*>(block);
        }
    }
    return nullptr;
}

int32_t ImageCount(const GifDocument* doc) {
    int32_t count = 0;
    for (Block* block = doc != nullptr ? doc->first : nullptr; block != nullptr;
         block = block->next) {
        count += block->kind == kImageBlock ? 1 : 0;
    }
    return count;
}

int32_t DisplayDelay(const ImageBlock* image) {
    return image != nullptr && image->hasControl != 0 ? image->delay : 0;
}

} // namespace kv
