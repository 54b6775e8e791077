/*
 * Makes a change of canvas size undoable by trading whole frame buffers, so no pixels are copied.
 * Capture runs before the change and pins the buffers due to be replaced. KeepReplaced runs after
 * it, unpins them and drops the entries whose buffer stayed with its frame. From then on each undo
 * or redo swaps sizes and buffers between record and document.
 */
#include "canvas_record.h"

#include "frame_cache.h"
#include "frame_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kv {

std::unique_ptr<CanvasRecord> CanvasRecord::Capture(const GifDocument& doc, uint32_t newWidth,
                                                    uint32_t newHeight) {
    std::unique_ptr<CanvasRecord> record(new (std::nothrow) CanvasRecord());
    if (record == nullptr) {
        return nullptr;
    }
    record->canvasWidth_ = doc.canvasWidth;
    record->canvasHeight_ = doc.canvasHeight;
    try {
        for (ImageBlock* image : ImagesFrom(doc.first)) {
            if (image->bufferWidth == newWidth && image->bufferHeight == newHeight) {
                continue;
            }
            record->frames_.push_back(
                Frame{image, nullptr, image->bufferWidth, image->bufferHeight, {}});
            // Bytes 5 to 8 of a GIF image descriptor are its width and height, after the separator
            // and the two position fields.
            std::memcpy(record->frames_.back().descriptorSize, image->descriptor + 5, 4);
        }
    } catch (const std::bad_alloc&) {
        // No buffer has been noted or pinned at this point, so there is nothing to hand back.
        record->frames_.clear();
        return nullptr;
    }
    // Held whole until KeepReplaced: the noted buffer is the one the change
    // replaces.
    for (Frame& frame : record->frames_) {
        frame.pixels = PinFrame(*frame.image, FrameUse::kRead);
    }
    return record;
}

CanvasRecord::~CanvasRecord() {
    for (const Frame& frame : frames_) {
        ReleaseFrame(frame.pixels);
    }
}

void CanvasRecord::KeepReplaced() {
    // A frame still holding the noted buffer was not replaced: the buffer is
    // the frame's, not the record's.
    for (const Frame& frame : frames_) {
        UnpinFrame(*frame.image, FrameUse::kRead);
    }
    // Frame holds a bare pointer, so erasing an entry frees nothing; the destructor later releases
    // only the buffers still listed.
    std::erase_if(frames_, [](const Frame& frame) { return frame.image->pixels == frame.pixels; });
}

size_t CanvasRecord::MemoryBytes() const {
    size_t bytes = sizeof(*this) + frames_.capacity() * sizeof(Frame);
    for (const Frame& frame : frames_) {
        if (frame.pixels != nullptr) {
            // One byte per pixel: a 320 x 200 buffer adds 64000.
            bytes += size_t(frame.bufferWidth) * frame.bufferHeight;
        }
    }
    return bytes;
}

void CanvasRecord::Exchange(GifDocument& doc) {
    std::swap(canvasWidth_, doc.canvasWidth);
    std::swap(canvasHeight_, doc.canvasHeight);
    for (Frame& frame : frames_) {
        ImageBlock& image = *frame.image;
        frame.pixels = ExchangeFramePixels(image, frame.pixels);
        std::swap(frame.bufferWidth, image.bufferWidth);
        std::swap(frame.bufferHeight, image.bufferHeight);
        std::swap_ranges(frame.descriptorSize, frame.descriptorSize + 4, image.descriptor + 5);
    }
}

} // namespace kv
