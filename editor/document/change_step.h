#pragma once
// One user action under construction: the records of the changes it makes,
// handed to the document's history as one step when the action ends (Commit,
// or the end of the step's scope), so that one undo takes back the whole
// action. Changes are made first and recorded as they are made, by the edit
// operations (document_edits.h) or a PixelChangeScope.

#include "change_history.h"
#include "change_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class ChangeStep {
  public:
    ChangeStep(ChangeHistory& history, GifDocument& doc);
    ~ChangeStep(); // commits
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

    GifDocument& document() const { return doc_; }

    // Adds the record of a change already made. A null record (it could not
    // be made) counts as a change that could not be recorded. A history with
    // a memory limit of 0 keeps no record: each is dropped as it comes (the
    // step is then unrecorded), so an edit run that way holds no copies.
    void Add(std::unique_ptr<ChangeRecord> record);
    // A change was made that cannot be undone (no memory for its record, or
    // more than the history may hold): committing then forgets every earlier
    // step too, since none can be reached again.
    void MarkUnrecorded() { complete_ = false; }
    bool Recorded() const { return complete_; }

    // Bytes a further record may take before the step outgrows the history.
    size_t MemoryLeft() const;
    uint32_t Effects() const; // ChangeEffect bits of the records so far

    // Hands the step to the history; later calls only repeat the answer, and
    // the step takes no further records. Returns whether the step can be
    // undone (true also when nothing changed).
    bool Commit();
    // Undoes the changes recorded so far, newest first, and forgets them (a
    // cancelled dialog). Returns their ChangeEffect bits.
    uint32_t Revert();

  private:
    ChangeHistory& history_;
    GifDocument& doc_;
    std::vector<std::unique_ptr<ChangeRecord>> records_;
    size_t bytes_ = 0;
    bool complete_ = true;
    bool committed_ = false;
    bool kept_ = false;
};

} // namespace kv
