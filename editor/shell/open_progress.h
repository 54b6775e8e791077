#pragma once
// The progress window of a long read: once reading a file has taken half a
// second, a window shows how much of the file and how many frames are read,
// with Cancel. The window keeps the editor's windows painted while the file
// is read; the palettes and frames are put together after the last block
// without it.

#include "read_progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

class QWidget;

namespace kv {

class OpenProgress final : public ReadProgress {
  public:
    explicit OpenProgress(QWidget* owner) : owner_(owner) {}
    ~OpenProgress() override;
    OpenProgress(const OpenProgress&) = delete;
    OpenProgress& operator=(const OpenProgress&) = delete;

    bool Reading(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead) override;
    bool Decoding(uint64_t framesDone, uint64_t framesTotal) override;

  private:
    // Makes the window at the first report; true when it is time to update
    // it (always at the end, midway false).
    bool Due(bool midway);
    // Moves the bar to done out of total; false when Cancel was pressed.
    bool Show(uint64_t done, uint64_t total);

    QWidget* owner_;
    QPointer<QProgressDialog> window_; // made at the first report
    QElapsedTimer sinceShown_;         // updates are spaced out
};

// For tests: answers every report in place of the window (false: Cancel);
// none gives the window back. Frames decoded come as bytes and images.
using OpenProgressScript =
    std::function<bool(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead)>;
void SetOpenProgressScript(OpenProgressScript script);

} // namespace kv
