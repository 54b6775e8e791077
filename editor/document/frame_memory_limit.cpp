#include "frame_memory_limit.h"

#include <iterator>

namespace kv {

uint64_t FrameMemoryLimit = kDefaultFrameMemoryLimit;

bool FramesFitMemoryLimit(uint64_t frameCount, uint32_t width, uint32_t height,
                          uint64_t workingBytes) {
    // An empty canvas still takes one byte per frame.
    uint64_t frameSize = uint64_t(width) * height;
    if (frameSize == 0) {
        frameSize = 1;
    }
    if (frameCount > FrameMemoryLimit / frameSize) {
        return false;
    }
    return workingBytes <= FrameMemoryLimit - frameCount * frameSize;
}

bool DocumentFitsMemoryLimit(const GifDocument* doc, uint64_t extraFrames, uint32_t width,
                             uint32_t height, uint64_t workingBytes) {
    // The block count bounds the image count; walking the list is needed only
    // near the limit, so that adding frame after frame stays linear.
    const uint64_t blocks = doc->blockCount > 0 ? uint64_t(doc->blockCount) : 0;
    if (FramesFitMemoryLimit(blocks + extraFrames, width, height, workingBytes)) {
        return true;
    }
    const auto images = Images(*doc);
    const auto count = uint64_t(std::distance(images.begin(), images.end()));
    return FramesFitMemoryLimit(count + extraFrames, width, height, workingBytes);
}

} // namespace kv
