#pragma once
// An optional listener told how far reading a file has come, which may stop
// the read: what an opener needs for a progress window with Cancel. Reading
// without one does no extra work.

#include <cstdint>

namespace kv {

class ReadProgress {
  public:
    virtual ~ReadProgress() = default;
    // Called after each image read, and once more when every block is read
    // (before the palettes and frames are put together): bytes of the file
    // read so far out of all of them, and the images read so far. Returning
    // false stops the read, which then fails with kErrCancelled.
    virtual bool Reading(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead) = 0;
};

} // namespace kv
