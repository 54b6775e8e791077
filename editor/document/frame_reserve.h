#pragma once
// Frame buffers set aside for the next copy of a document. Copying into
// memory already in use costs a plain memory copy; fresh memory costs a
// page fault every few kilobytes on top, several times the copy itself on a
// long animation. A copy taken while the user waits therefore reuses the
// buffers of the copy before it, or buffers made and touched beforehand on
// another thread.

#include "gif_document.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kv {

class FrameReserve {
  public:
    FrameReserve() = default;
    ~FrameReserve(); // releases what is left
    FrameReserve(const FrameReserve&) = delete;
    FrameReserve& operator=(const FrameReserve&) = delete;

    // The frame sizes (bytes) of a document's image blocks, in list order.
    static std::vector<size_t> FrameSizes(const GifDocument& doc);

    // Makes buffers of these sizes, beyond those already kept, and touches
    // every page of them. False when memory ran out (what was made stays).
    bool Prepare(const std::vector<size_t>& sizes);
    // Keeps the frame buffers of a document, which is then freed.
    void TakeFramesOf(DocumentPtr doc);

    // A kept buffer of exactly size bytes (its contents are whatever they
    // were), or none. The caller owns it (ReleaseFrame).
    uint8_t* Take(size_t size);
    size_t Count() const;

  private:
    std::multimap<size_t, uint8_t*> buffers_;
};

} // namespace kv
