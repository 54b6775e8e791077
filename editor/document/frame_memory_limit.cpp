#include "frame_memory_limit.h"

#include "frame_budget.h"

namespace kv {

bool FramesFitMemoryLimit(uint64_t frameCount, uint32_t width, uint32_t height,
                          uint64_t workingBytes) {
    const uint64_t limit = FrameBudget();
    // An empty canvas still takes one byte per frame.
    uint64_t frameSize = uint64_t(width) * height;
    if (frameSize == 0) {
        frameSize = 1;
    }
    if (frameCount > limit / frameSize) {
        return false;
    }
    return workingBytes <= limit - frameCount * frameSize;
}

bool DocumentFitsMemoryLimit(const GifDocument* /*doc*/, uint64_t extraFrames, uint32_t width,
                             uint32_t height, uint64_t workingBytes) {
    // Frames are fitted one after another, the others packed as the budget
    // asks: one frame of the new size beside its old buffer, and the frames
    // being added, are held whole at once.
    return FramesFitMemoryLimit(2 + extraFrames, width, height, workingBytes);
}

} // namespace kv
