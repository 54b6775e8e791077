#pragma once
// The size the document would save to, in its status line ("File ≈ 1.2
// MiB"), following every change. A change starts a short wait, so that a
// burst of changes is measured once; then the document is copied and the
// copy saved, as Save would write it, into a folder of the estimate's own on
// a worker thread (latest_job_runner.h): the window never waits for it, and
// a newer change supersedes a measure still running, whose result is
// dropped.

#include "document_slot.h"
#include "latest_job_runner.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace kv {

class SaveSizeEstimate : public QObject {
  public:
    // An estimate for slot's document; a child of its frame window.
    explicit SaveSizeEstimate(DocumentSlot& slot);
    ~SaveSizeEstimate() override;

    // The document changed: measures it again once changes rest.
    void documentChanged();
    // The bytes the last measure gave; 0 before the first.
    uint64_t bytes() const { return bytes_; }

  private:
    void measure();
    void show(uint64_t bytes, uint64_t generation);

    DocumentSlot& slot_;
    QTimer rest_;
    QTemporaryDir folder_;
    uint64_t generation_ = 0; // changes seen; a result counts for the newest only
    uint64_t bytes_ = 0;
    std::unique_ptr<LatestJobRunner> runner_;
};

// After a change of the slot's document (and when its window opens): its
// estimate (made on first use) measures it again.
void EstimateSaveSize(DocumentSlot& slot);

// The slot's estimate; none before its window asked for one.
const SaveSizeEstimate* SaveSizeEstimateOf(const DocumentSlot& slot);

} // namespace kv
