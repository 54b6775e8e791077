/*
 * Moves each changed document from the user-interface thread to one worker thread as a job, and
 * gets its frame buffers back for the next copy. DocumentChanged marks a slot pending and queues a
 * job that only makes buffers; later the timer's WriteDue calls StartWrite, which copies the
 * document into them and queues the copy for writing. copies_ is used by the user-interface thread
 * alone, while jobs_, writing_, generation_ and reserves_ are shared and touched only under
 * mutex_. A slot has at most one job at a time, and a job counts only while its generation equals
 * the slot's.
 */
#include "recovery_keeper.h"

#include "settings_location.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace kv {

namespace {

constexpr int kTickMilliseconds = 1000;

} // namespace

// Changes coming every 2 seconds never leave a rest of 3, so the first test stays false; the
// second then makes the copy due 30 seconds after the oldest change.
bool RecoveryWriteDue(RecoveryClock::time_point now, RecoveryClock::time_point lastChange,
                      RecoveryClock::time_point pendingSince) {
    return now - lastChange >= kRecoveryIdle || now - pendingSince >= kRecoveryLongest;
}

RecoveryKeeper::RecoveryKeeper(MainWindowState& state, std::string folder, ProcessIdentity process)
    : state_(state), folder_(std::move(folder)), process_(process),
      timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { WriteDue(RecoveryClock::now()); });
    timer_->start(kTickMilliseconds);
    // Started last, since the worker uses the other members at once.
    worker_ = std::thread([this] { RunWorker(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    // No tick may queue a job once the worker is told to stop. The flag is set under the lock, or
    // the worker could test it, miss the change and sleep through the wake-up, leaving join
    // waiting for ever.
    timer_->stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void RecoveryKeeper::DocumentChanged(const DocumentSlot& slot) {
    if (slot.free != 0 || (slot.flags & kModified) == 0) {
        Forget(slot);
        return;
    }
    SlotCopy& copy = copies_[size_t(slot.index)];
    const RecoveryClock::time_point now = RecoveryClock::now();
    copy.lastChange = now;
    copy.lastChangeTime = std::time(nullptr);
    // lastChange moves with every change, pendingSince only with the first after a copy; moving
    // both would let steady editing put the copy off without end.
    if (!copy.pending) {
        copy.pending = true;
        copy.pendingSince = now;
        PrepareReserve(slot);
    }
}

void RecoveryKeeper::PrepareReserve(const DocumentSlot& slot) {
    const size_t index = size_t(slot.index);
    Job job;
    job.slotIndex = slot.index;
    // Measured here because the worker must not read the live document, which this thread may be
    // changing.
    job.frameSizes = FrameReserve::FrameSizes(*slot.document);
    {
        std::lock_guard lock(mutex_);
        // A job already queued or under way leaves its own buffers behind when it ends, so a
        // second one would be wasted.
        if (writing_[index] || reserves_[index] != nullptr) {
            return;
        }
        job.generation = generation_[index];
        writing_[index] = true;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void RecoveryKeeper::Forget(const DocumentSlot& slot) {
    SlotCopy& copy = copies_[size_t(slot.index)];
    std::unique_ptr<FrameReserve> reserve;
    {
        // Under the lock: a write that finishes now sees the new generation
        // and replaces nothing.
        std::lock_guard lock(mutex_);
        ++generation_[size_t(slot.index)];
        if (!copy.base.empty()) {
            RemoveRecoveryFiles(RecoveryFilesOf(folder_, copy.base));
        }
        // Only moved out under the lock; the buffers are freed when the method returns, so the
        // worker is not kept waiting for that.
        reserve = std::move(reserves_[size_t(slot.index)]);
    }
    // Also clears the base name, so a later change of this slot starts a new pair, and clears
    // pending, so that no tick writes the forgotten state.
    copy = SlotCopy{};
}

// "/r/kvedit-41-2.gif" gives the base "kvedit-41-2". Later writes join that base to folder_, so
// the copy found must lie in the keeper's folder.
void RecoveryKeeper::Adopt(const DocumentSlot& slot, const FoundRecovery& found) {
    SlotCopy& copy = copies_[size_t(slot.index)];
    const std::string& gif = found.files.gifPath;
    const std::string name = gif.substr(gif.find_last_of('/') + 1);
    copy.base = name.substr(0, name.size() - 4); // less ".gif"
    ClaimRecoveryFiles(found, process_);
}

RecoveryFiles RecoveryKeeper::FilesOf(const DocumentSlot& slot) const {
    const SlotCopy& copy = copies_[size_t(slot.index)];
    return copy.base.empty() ? RecoveryFiles{} : RecoveryFilesOf(folder_, copy.base);
}

void RecoveryKeeper::WriteDue(RecoveryClock::time_point now) {
    // A dialog may hold a change half made (a preview): copies wait for it.
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    for (const DocumentSlot& slot : state_.documentSlots) {
        const SlotCopy& copy = copies_[size_t(slot.index)];
        // A busy slot stays pending and is looked at again on the next tick.
        if (slot.free == 0 && copy.pending && (slot.flags & kBusy) == 0 &&
            RecoveryWriteDue(now, copy.lastChange, copy.pendingSince)) {
            StartWrite(slot);
        }
    }
}

bool RecoveryKeeper::StartWrite(const DocumentSlot& slot) {
    const size_t index = size_t(slot.index);
    SlotCopy& copy = copies_[index];
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (writing_[index]) {
            return false; // the next tick tries again
        }
        // May be null when no buffers are ready yet. The lock is released before the copying,
        // which can take long for a large document.
        job.reserve = std::move(reserves_[index]);
    }
    const RecoveryClock::time_point start = RecoveryClock::now();
    job.document = CopyDocument(*slot.document, job.reserve.get());
    lastSnapshotTime_ = RecoveryClock::now() - start;
    // pending is still set here, so a failed copy is tried again on the next tick.
    if (!job.document) {
        return false;
    }
    // The name is given once and kept until Forget, so each later write replaces the same pair.
    // Process 41 names its first copy "kvedit-41-1"; the count keeps the slots of one process
    // apart.
    if (copy.base.empty()) {
        copy.base = "kvedit-" + std::to_string(process_.pid) + "-" + std::to_string(++namesGiven_);
    }
    copy.pending = false;
    job.slotIndex = slot.index;
    job.files = RecoveryFilesOf(folder_, copy.base);
    job.note.originalPath = slot.path;
    job.note.owner = process_;
    job.note.lastChange = copy.lastChangeTime;
    {
        std::lock_guard lock(mutex_);
        job.generation = generation_[index];
        writing_[index] = true;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

bool RecoveryKeeper::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] {
        for (bool writing : writing_) {
            if (writing) {
                return false;
            }
        }
        return true;
    });
}

// Holds the lock except while writing, making buffers or freeing them, so the user-interface
// thread waits only briefly for it.
void RecoveryKeeper::RunWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // When stopping, the loop still comes round for each queued job, drops it unwritten, and
        // returns once the queue is empty.
        if (jobs_.empty()) {
            return; // stopping with nothing under way
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        const size_t index = size_t(job.slotIndex);
        if (!stopping_ && job.generation == generation_[index]) {
            lock.unlock();
            if (job.document) {
                Write(job);
            }
            // The buffers of this copy serve the next one; those the copy
            // found no use for go.
            auto next = std::make_unique<FrameReserve>();
            // A written job brings its document's frames and an empty frameSizes; a job that only
            // makes buffers brings sizes and no document.
            next->TakeFramesOf(std::move(job.document));
            next->Prepare(job.frameSizes);
            job.reserve = std::move(next);
            lock.lock();
            // Tested again because Forget may have run while the lock was released; buffers of a
            // document that is gone are not kept.
            if (job.generation == generation_[index]) {
                reserves_[index] = std::move(job.reserve);
            }
        }
        // Cleared for dropped jobs too, or the slot would never be written again and WaitUntilIdle
        // would run to its limit.
        writing_[index] = false;
        idle_.notify_all();
        // What was not kept (a stale copy, its buffers) is released without
        // holding the lock.
        lock.unlock();
        job = Job{};
        lock.lock();
    }
}

// Must be called without mutex_ held, since the commit step locks it and a std::mutex cannot be
// locked twice by one thread.
void RecoveryKeeper::Write(Job& job) {
    if (!CreateFolderPath(folder_)) {
        // exchange returns the old value, so only the first failure of either kind is printed.
        if (!failureTold_.exchange(true)) {
            std::fprintf(stderr, "kvedit: recovery folder %s cannot be made\n", folder_.c_str());
        }
        return;
    }
    // The mutex is taken before the finished file replaces the last one and
    // held until the note is written, so that Forget either comes first and
    // nothing is replaced, or comes after and removes both.
    std::unique_lock commitLock(mutex_, std::defer_lock);
    const FileResult result = WriteRecoveryFiles(job.files, job.document.get(), job.note, [&] {
        commitLock.lock();
        return job.generation == generation_[size_t(job.slotIndex)];
    });
    // If the writing fails before the commit step, the lock was never taken, and unlocking it
    // would throw.
    if (commitLock.owns_lock()) {
        commitLock.unlock();
    }
    // Never a box: the user's own file is untouched, and the next change
    // tries again. One line for whoever reads the log.
    if (result.failed() && !failureTold_.exchange(true)) {
        std::fprintf(stderr, "kvedit: recovery copy %s not written (error %d)\n",
                     job.files.gifPath.c_str(), int(result.code));
    }
}

} // namespace kv
