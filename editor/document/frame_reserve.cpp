/*
 * Keeps spare frame buffers in a map keyed by byte size, filled by fresh allocation or from a
 * discarded document and handed out by exact size. A buffer belongs to the reserve while it is in
 * the map. There is no locking here, so callers must keep calls from overlapping.
 */
#include "frame_reserve.h"

#include "frame_cache.h"
#include "frame_store.h"

namespace kv {

namespace {

constexpr size_t kPageSize = 4096;

} // namespace

FrameReserve::~FrameReserve() {
    for (const auto& [size, pixels] : buffers_) {
        ReleaseFrame(pixels);
    }
}

std::vector<size_t> FrameReserve::FrameSizes(const GifDocument& doc) {
    std::vector<size_t> sizes;
    for (const ImageBlock* image : Images(doc)) {
        if (HasFrame(*image)) {
            sizes.push_back(size_t(image->bufferWidth) * image->bufferHeight);
        }
    }
    return sizes;
}

bool FrameReserve::Prepare(const std::vector<size_t>& sizes) {
    std::map<size_t, size_t> wanted;
    for (size_t size : sizes) {
        ++wanted[size];
    }
    for (auto [size, count] : wanted) {
        // Only the shortfall is made: with one 100-byte buffer kept, sizes 100, 100 and 200 add
        // one of each.
        for (size_t kept = buffers_.count(size); kept < count; ++kept) {
            uint8_t* pixels = AllocateFrame(size > 0 ? size : 1);
            if (pixels == nullptr) {
                return false;
            }
            // Fresh pages are mapped only when first written.
            volatile uint8_t* touch = pixels;
            // Volatile keeps these writes from being optimised away; a size of 10000 is touched at
            // 0, 4096 and 8192.
            for (size_t at = 0; at < size; at += kPageSize) {
                touch[at] = 0;
            }
            buffers_.emplace(size, pixels);
        }
    }
    return true;
}

void FrameReserve::TakeFramesOf(DocumentPtr doc) {
    if (doc == nullptr) {
        return;
    }
    for (ImageBlock* image : Images(*doc)) {
        // Packed frames have no buffer to keep.
        if (IsFramePacked(*image)) {
            continue;
        }
        // Detached before doc is destroyed on return, since the map owns the buffer from here.
        if (uint8_t* pixels = ExchangeFramePixels(*image, nullptr); pixels != nullptr) {
            buffers_.emplace(size_t(image->bufferWidth) * image->bufferHeight, pixels);
        }
    }
}

uint8_t* FrameReserve::Take(size_t size) {
    const auto found = buffers_.find(size);
    if (found == buffers_.end()) {
        return nullptr;
    }
    uint8_t* pixels = found->second;
    // Without the erase the destructor would release the caller's buffer too.
    buffers_.erase(found);
    return pixels;
}

size_t FrameReserve::Count() const {
    return buffers_.size();
}

} // namespace kv
