#include "change_step.h"

#include <new>
#include <utility>

namespace kv {

ChangeStep::ChangeStep(ChangeHistory& history, GifDocument& doc) : history_(history), doc_(doc) {}

ChangeStep::~ChangeStep() {
    Commit();
}

void ChangeStep::Add(std::unique_ptr<ChangeRecord> record) {
    if (record == nullptr) {
        complete_ = false;
        return;
    }
    if (history_.MemoryLimit() == 0) {
        // A history that keeps nothing (kvgif's): the record goes at once,
        // with the replaced blocks and buffers it holds, instead of piling
        // up until the step ends.
        complete_ = false;
        return;
    }
    const size_t bytes = record->MemoryBytes();
    try {
        records_.push_back(std::move(record));
        bytes_ += bytes;
    } catch (const std::bad_alloc&) {
        // The record goes, freeing only what it owns: the change stays made.
        complete_ = false;
    }
}

size_t ChangeStep::MemoryLeft() const {
    const size_t limit = history_.MemoryLimit();
    return bytes_ < limit ? limit - bytes_ : 0;
}

uint32_t ChangeStep::Effects() const {
    uint32_t effects = 0;
    for (const auto& record : records_) {
        effects |= record->Effects();
    }
    return effects;
}

bool ChangeStep::Commit() {
    if (!committed_) {
        committed_ = true;
        kept_ = history_.Commit(std::move(records_), complete_);
        records_.clear();
    }
    return kept_;
}

uint32_t ChangeStep::Revert() {
    const uint32_t effects = Effects();
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        (*record)->Undo(doc_);
    }
    records_.clear();
    bytes_ = 0;
    if (effects & (kChangedPixels | kChangedBlockList | kChangedBlockFields | kChangedCanvas)) {
        doc_.coloursStale = 1;
    }
    return effects;
}

} // namespace kv
