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
    // Called while the palettes and frames are put together after the last
    // block (a step for each frame of each pass over them): steps done so far
    // out of all of them. Returning false stops the read, which then fails
    // with kErrCancelled. A listener that does not follow these passes lets
    // them run.
    virtual bool Assembling(uint64_t /*stepsDone*/, uint64_t /*stepsTotal*/) { return true; }

    // Called in place of Reading by a reader that decodes frames rather than
    // reading through a file (a video, decoded twice): the frames decoded so
    // far out of all of them, both passes counted; the total may grow while
    // the first pass runs. Returning false stops the read as Reading does.
    // Without an answer of its own, a listener hears the counts as Reading's.
    virtual bool Decoding(uint64_t framesDone, uint64_t framesTotal) {
        return Reading(framesDone, framesTotal, uint32_t(framesDone));
    }
};

// Counts the steps of the passes after the last block for a listener; with
// none, there is nothing to tell and nothing stops.
class AssemblySteps {
  public:
    AssemblySteps(ReadProgress* progress, uint64_t total) : progress_(progress), total_(total) {}
    // One more step done; false when the listener stops the read.
    bool Done() { return progress_ == nullptr || progress_->Assembling(++done_, total_); }

  private:
    ReadProgress* progress_;
    uint64_t done_ = 0;
    uint64_t total_;
};

} // namespace kv
