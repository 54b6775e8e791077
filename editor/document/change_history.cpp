/*
 * Moves steps between an undo queue and a redo stack while keeping a running total of the bytes
 * they hold. Whenever a step is replayed or extended, its old size leaves the total before Measure
 * overwrites it, so the total stays the sum over both containers. Positions number the document's
 * states, and comparing them with the saved one answers whether the document is modified.
 */
#include "change_history.h"

#include <new>
#include <utility>

namespace kv {

ChangeHistory::ChangeHistory(size_t memoryLimit) : memoryLimit_(memoryLimit) {}

ChangeHistory::~ChangeHistory() = default;
ChangeHistory::ChangeHistory(ChangeHistory&&) noexcept = default;
ChangeHistory& ChangeHistory::operator=(ChangeHistory&&) noexcept = default;

size_t ChangeHistory::Measure(Step& step) {
    step.bytes = sizeof(Step);
    step.effects = 0;
    for (const auto& record : step.records) {
        step.bytes += record->MemoryBytes();
        step.effects |= record->Effects();
    }
    return step.bytes;
}

namespace {

void MarkStatisticsStale(GifDocument& doc, uint32_t effects) {
    // Palette and document field changes alone leave the flag as it was; it is never cleared here.
    if (effects & (kChangedPixels | kChangedBlockList | kChangedBlockFields | kChangedCanvas)) {
        doc.coloursStale = 1;
    }
}

} // namespace

uint32_t ChangeHistory::Undo(GifDocument& doc) {
    if (undo_.empty()) {
        return 0;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    memoryUsed_ -= step.bytes;
    // Later records of a step were made on top of earlier ones, so they are taken back last to
    // first.
    for (auto record = step.records.rbegin(); record != step.records.rend(); ++record) {
        (*record)->Undo(doc);
    }
    --position_;
    // What a record holds changes with the direction (a removed block is
    // held while it is out of the document).
    memoryUsed_ += Measure(step);
    const uint32_t effects = step.effects;
    MarkStatisticsStale(doc, effects);
    redo_.push_back(std::move(step));
    DropOldestBeyondLimit();
    return effects;
}

uint32_t ChangeHistory::Redo(GifDocument& doc) {
    if (redo_.empty()) {
        return 0;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    memoryUsed_ -= step.bytes;
    for (auto& record : step.records) {
        record->Redo(doc);
    }
    ++position_;
    memoryUsed_ += Measure(step);
    const uint32_t effects = step.effects;
    MarkStatisticsStale(doc, effects);
    undo_.push_back(std::move(step));
    DropOldestBeyondLimit();
    return effects;
}

void ChangeHistory::MarkSaved() {
    savedPosition_ = position_;
}

void ChangeHistory::SetMemoryLimit(size_t bytes) {
    memoryLimit_ = bytes;
    DropOldestBeyondLimit();
}

void ChangeHistory::Clear() {
    DiscardRedo();
    Forget();
}

bool ChangeHistory::Commit(std::vector<std::unique_ptr<ChangeRecord>> records, bool complete) {
    if (records.empty() && complete) {
        return true; // nothing changed
    }
    // Must come before the position moves. With position 3 and the saved state at 4 in the redo
    // branch, incrementing first would make the new state pass for the saved one.
    DiscardRedo();
    ++position_;
    Step step;
    step.records = std::move(records);
    // An incomplete step is not even measured. Neither kind of refused step has been added to
    // memoryUsed_, so Forget subtracts only the steps already queued.
    if (!complete || Measure(step) > memoryLimit_) {
        Forget();
        return false;
    }
    memoryUsed_ += step.bytes;
    undo_.push_back(std::move(step));
    DropOldestBeyondLimit();
    return true;
}

void ChangeHistory::JoinNewestStep(std::vector<std::unique_ptr<ChangeRecord>> records,
                                   bool complete) {
    DiscardRedo();
    if (!complete) {
        Forget();
        return;
    }
    // position_ stays as it is throughout: joined records belong to the state already numbered.
    if (undo_.empty()) {
        return;
    }
    Step& step = undo_.back();
    try {
        // Reserving up front means the moves below cannot run out of memory halfway and leave the
        // step partly joined.
        step.records.reserve(step.records.size() + records.size());
    } catch (const std::bad_alloc&) {
        Forget();
        return;
    }
    for (auto& record : records) {
        step.records.push_back(std::move(record));
    }
    memoryUsed_ -= step.bytes;
    memoryUsed_ += Measure(step);
    DropOldestBeyondLimit();
}

void ChangeHistory::DiscardRedo() {
    for (const Step& step : redo_) {
        memoryUsed_ -= step.bytes;
    }
    redo_.clear();
    if (savedPosition_ != kUnreachable && savedPosition_ > position_) {
        savedPosition_ = kUnreachable;
    }
}

void ChangeHistory::Forget() {
    for (const Step& step : undo_) {
        memoryUsed_ -= step.bytes;
    }
    undo_.clear();
}

// Redo steps count towards the total but are not dropped here. With a limit of 100, undo steps of
// 40 and 40 and a redo step of 50, the total of 130 falls to 90 after one drop; the loop also ends
// when no undo step is left.
void ChangeHistory::DropOldestBeyondLimit() {
    // A saved state older than the oldest step kept can never be reached
    // again: positions only grow from there.
    while (memoryUsed_ > memoryLimit_ && !undo_.empty()) {
        memoryUsed_ -= undo_.front().bytes;
        undo_.pop_front();
    }
}

} // namespace kv
