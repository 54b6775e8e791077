#pragma once
// The progress window of a long read: once reading a file has taken half a
// second, a window shows how much of the file and how many frames are read,
// then how far the palettes and frames are put together, with Cancel. The
// window keeps the editor's windows painted while the file is read. The bar
// gives its first half to reading the file and the second to putting the
// frames together.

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
    bool Assembling(uint64_t stepsDone, uint64_t stepsTotal) override;
    bool Decoding(uint64_t framesDone, uint64_t framesTotal) override;

  private:
    // Made at the first report; false when an update would come too soon
    // after the last one (last: the final report, always shown).
    bool Update(bool last);
    // Shows text and the bar at step (of kBarSteps), running the event loop.
    bool Show(const QString& text, uint64_t step);

    QWidget* owner_;
    QPointer<QProgressDialog> window_; // made at the first report
    QElapsedTimer sinceShown_;         // updates are spaced out
};

// For tests: answers every report in place of the window (false: Cancel);
// none gives the window back.
using OpenProgressScript =
    std::function<bool(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead)>;
void SetOpenProgressScript(OpenProgressScript script);
// The same for the reports while the frames are put together.
using OpenAssemblyScript = std::function<bool(uint64_t stepsDone, uint64_t stepsTotal)>;
void SetOpenAssemblyScript(OpenAssemblyScript script);

} // namespace kv
