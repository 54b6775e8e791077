#include "frame_check.h"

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
    for (const Block* block = doc->first; block != nullptr; block = block->next) {
        if (block->kind != kImageBlock) {
            continue;
        }
        const auto* image = static_cast<const ImageBlock*>(block);
        if (image->pixels == nullptr) {
            Broken("image without pixels");
        }
        if (image->localColours != nullptr) {
            Broken("local colour table left after unification");
        }
        if (image->bufferWidth != doc->canvasWidth || image->bufferHeight != doc->canvasHeight) {
            Broken("frame buffer differs from the canvas");
        }
        const size_t size = size_t(image->bufferWidth) * image->bufferHeight;
        sink = sink + image->pixels[size > 0 ? size - 1 : 0];
    }
}

} // namespace kv
