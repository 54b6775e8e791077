#pragma once
// The undo and redo history of one document: steps of change records (one
// step per user action), undone and redone whole. The memory the records
// hold is bounded: the oldest steps are dropped first, and a step that alone
// exceeds the bound is not kept at all (its change stays made but cannot be
// undone, and nothing before it can be reached any more). A saved-state
// marker tells whether the document differs from the last save: undoing back
// to that state makes it unmodified again; once that state can no longer be
// reached (a redo branch discarded, its step dropped) the document stays
// modified until the next save.
//
// Colour statistics are derived from the pixels inside each image's
// rectangle: undoing or redoing a step that changes pixels, blocks, block
// fields or the canvas marks them stale (coloursStale).

#include "change_record.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace kv {

class ChangeHistory {
  public:
    static constexpr size_t kDefaultMemoryLimit = size_t(512) << 20;

    ChangeHistory() : ChangeHistory(kDefaultMemoryLimit) {}
    explicit ChangeHistory(size_t memoryLimit);
    ~ChangeHistory();
    ChangeHistory(ChangeHistory&&) noexcept;
    ChangeHistory& operator=(ChangeHistory&&) noexcept;

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

    // Undoes the newest step (redoes the step undone last) and returns its
    // ChangeEffect bits; 0 when there is none.
    uint32_t Undo(GifDocument& doc);
    uint32_t Redo(GifDocument& doc);

    // The document now equals its file.
    void MarkSaved();
    // No state reachable from here equals the file (a document recovered
    // after a crash): it stays modified until it is saved.
    void MarkUnsaved() { savedPosition_ = kUnreachable; }
    // The document differs from the last save (or from how it was opened).
    bool IsModified() const { return position_ != savedPosition_; }

    size_t MemoryUsed() const { return memoryUsed_; }
    size_t MemoryLimit() const { return memoryLimit_; }
    // A lower limit drops the oldest steps at once.
    void SetMemoryLimit(size_t bytes);

    // Forgets every step (the document is closed or replaced); what the
    // records own is freed, the document is left as it is.
    void Clear();

    // Adds records of changes made without a user's action (those a save
    // leaves in the document) to the newest step, so that they are undone
    // first when it is undone and redone last when it is redone. The redo
    // branch goes, as with any change. With no step to join they are
    // dropped; when incomplete every step is forgotten.
    void JoinNewestStep(std::vector<std::unique_ptr<ChangeRecord>> records, bool complete);

  private:
    friend class ChangeStep;

    struct Step {
        std::vector<std::unique_ptr<ChangeRecord>> records;
        size_t bytes = 0;
        uint32_t effects = 0;
    };

    // Takes a finished step. complete is false when a change of the step
    // could not be recorded. Returns whether the step can be undone.
    bool Commit(std::vector<std::unique_ptr<ChangeRecord>> records, bool complete);
    void DiscardRedo();
    void Forget(); // a change that cannot be undone was made
    void DropOldestBeyondLimit();
    static size_t Measure(Step& step);

    size_t memoryLimit_;
    size_t memoryUsed_ = 0;
    std::deque<Step> undo_;  // oldest first
    std::vector<Step> redo_; // the next to redo last
    // States are numbered by the changes made since the document was opened:
    // the current one and the saved one. Undo reaches back to position_ -
    // undo_.size() and redo forward to position_ + redo_.size(); a saved state
    // beyond the redo branch discarded is kUnreachable, since new changes
    // would count up to its number again.
    static constexpr uint64_t kUnreachable = UINT64_MAX;
    uint64_t position_ = 0;
    uint64_t savedPosition_ = 0;
};

} // namespace kv
