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

    // Called in place of Reading by a reader that decodes frames rather than
    // reading through a file (a video, decoded twice): the frames decoded so
    // far out of all of them, both passes counted; the total may grow while
    // the first pass runs. Returning false stops the read as Reading does.
    // Without an answer of its own, a listener hears the counts as Reading's.
    virtual bool Decoding(uint64_t framesDone, uint64_t framesTotal) {
        return Reading(framesDone, framesTotal, uint32_t(framesDone));
    }
};

} // namespace kv
