/*
 * Gathers the visited images in a list; each one's hold on its pixels ends with its visit.
 */
#include "frame_range.h"

namespace kv {

std::vector<ImageBlock*> FramesInRange(GifDocument* doc, ImageBlock* current, uint8_t range) {
    std::vector<ImageBlock*> frames;
    ForEachFrameInRange(doc, current, range,
                        [&frames](ImageBlock* image) { frames.push_back(image); });
    return frames;
}

} // namespace kv
