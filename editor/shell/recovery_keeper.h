#pragma once
// Recovery copies of the documents with unsaved changes, kept up to date in
// the background. A change starts the clock: the copy is written once
// editing has rested for a few seconds, and at least every half minute
// while it goes on. The user-interface thread only takes a copy of the
// document; a worker thread encodes and writes it, so painting never waits
// for the file; the copy goes into frame buffers the worker made beforehand
// or kept from the copy before, so that it costs no fresh memory. Saving or
// closing a document removes its copy, and a write still under way for it
// is dropped before it replaces anything.

#include "document_copy.h"
#include "document_slot.h"
#include "frame_reserve.h"
#include "main_window_state.h"
#include "recovery_files.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QTimer;

namespace kv {

using RecoveryClock = std::chrono::steady_clock;

// How long editing must rest before a copy is written, and how long a
// change may wait at most while editing goes on.
constexpr std::chrono::milliseconds kRecoveryIdle{3000};
constexpr std::chrono::milliseconds kRecoveryLongest{30000};

// Whether a copy is due: lastChange is the newest change not yet copied,
// pendingSince the oldest.
bool RecoveryWriteDue(RecoveryClock::time_point now, RecoveryClock::time_point lastChange,
                      RecoveryClock::time_point pendingSince);

class RecoveryKeeper {
  public:
    // Keeps the copies of state's documents in folder (made when first
    // needed), owned by process.
    RecoveryKeeper(MainWindowState& state, std::string folder, ProcessIdentity process);
    // Lets a write under way finish (the copies stay: their documents were
    // not closed by choice) and stops the worker.
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // After every change, undo, redo or save of the slot's document: a
    // modified document's copy becomes due; an unmodified one's goes.
    void DocumentChanged(const DocumentSlot& slot);
    // The document was saved or closed: its copy goes.
    void Forget(const DocumentSlot& slot);
    // A recovered document goes on in the copy it was read from.
    void Adopt(const DocumentSlot& slot, const FoundRecovery& found);

    // Starts the writes that are due (the timer calls this each second).
    void WriteDue(RecoveryClock::time_point now);
    // Copies the document and hands the copy to the worker, due or not;
    // false when a write of it is still under way or memory ran out.
    bool StartWrite(const DocumentSlot& slot);
    // Tests: waits until the worker has nothing left; false after limit.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    const std::string& folder() const { return folder_; }
    const ProcessIdentity& process() const { return process_; }
    // The pair the slot's copy is written to; empty paths before its first.
    RecoveryFiles FilesOf(const DocumentSlot& slot) const;
    // How long the user-interface thread spent on the last copy.
    std::chrono::nanoseconds LastSnapshotTime() const { return lastSnapshotTime_; }

  private:
    // A copy to write, or (with no document) frame buffers to make for the
    // next copy.
    struct Job {
        int32_t slotIndex = 0;
        uint64_t generation = 0;
        DocumentPtr document;
        RecoveryFiles files;
        RecoveryNote note;
        std::vector<size_t> frameSizes;        // buffers to make
        std::unique_ptr<FrameReserve> reserve; // buffers the copy left over
    };
    // What the user-interface thread knows of a slot's copy.
    struct SlotCopy {
        std::string base; // names the pair; empty until first written
        bool pending = false;
        RecoveryClock::time_point lastChange;
        RecoveryClock::time_point pendingSince;
        std::time_t lastChangeTime = 0; // wall clock, for the note
    };

    void RunWorker();
    void Write(Job& job);
    // Has the worker make frame buffers for the slot's next copy, unless it
    // has them or is busy with the slot.
    void PrepareReserve(const DocumentSlot& slot);

    MainWindowState& state_;
    const std::string folder_;
    const ProcessIdentity process_;
    std::array<SlotCopy, kDocumentSlotCount> copies_;
    uint32_t namesGiven_ = 0;
    std::unique_ptr<QTimer> timer_;
    std::chrono::nanoseconds lastSnapshotTime_{0};

    // Shared with the worker, under mutex_: a slot's generation grows when
    // its copy goes, so that a write started before cannot bring it back.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::array<uint64_t, kDocumentSlotCount> generation_{};
    std::array<bool, kDocumentSlotCount> writing_{}; // a job of the slot is queued or under way
    std::array<std::unique_ptr<FrameReserve>, kDocumentSlotCount> reserves_;
    bool stopping_ = false;
    std::atomic<bool> failureTold_{false};
    std::thread worker_;
};

} // namespace kv
