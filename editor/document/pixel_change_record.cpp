/*
 * Copies rectangles of pixels out of frames and later swaps them with the live ones. Since
 * Exchange leaves the replaced pixels in the patch, running it a second time brings back the first
 * state. Patches hold plain image pointers, which must still be valid whenever Exchange runs.
 */
#include "pixel_change_record.h"

#include "frame_access.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kv {

PixelPatch CopyPatch(ImageBlock* image, PixelRect rect) {
    PixelPatch patch{image, rect, nullptr};
    const size_t width = size_t(rect.width);
    patch.bytes.reset(new (std::nothrow) uint8_t[width * size_t(rect.height)]);
    // The nothrow allocation gives null instead of an exception, so callers must test bytes before
    // use.
    if (patch.bytes == nullptr) {
        return patch;
    }
    const FrameReader frame = ReadFrame(*image);
    for (int32_t row = 0; row < rect.height; ++row) {
        const uint8_t* source = frame.Row(uint32_t(rect.bottom + row)) + size_t(rect.left);
        std::memcpy(patch.bytes.get() + size_t(row) * width, source, width);
    }
    return patch;
}

PixelChangeRecord::PixelChangeRecord(std::vector<PixelPatch> patches)
    : patches_(std::move(patches)) {}

size_t PixelChangeRecord::MemoryBytes() const {
    // Capacity is counted, not size, because spare slots take memory too.
    size_t bytes = sizeof(*this) + patches_.capacity() * sizeof(PixelPatch);
    for (const PixelPatch& patch : patches_) {
        bytes += size_t(patch.rect.width) * size_t(patch.rect.height);
    }
    return bytes;
}

void PixelChangeRecord::Exchange(GifDocument&) {
    // Patches of one record must not overlap on the same image, or a second exchange would put old
    // pixels back in the shared part.
    for (PixelPatch& patch : patches_) {
        const size_t width = size_t(patch.rect.width);
        const FrameWriter frame = WriteFrame(*patch.image);
        for (int32_t row = 0; row < patch.rect.height; ++row) {
            uint8_t* live = frame.Row(uint32_t(patch.rect.bottom + row)) + size_t(patch.rect.left);
            uint8_t* kept = patch.bytes.get() + size_t(row) * width;
            std::swap_ranges(live, live + width, kept);
        }
    }
}

} // namespace kv
