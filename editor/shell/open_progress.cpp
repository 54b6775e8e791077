#include "open_progress.h"

#include "frame_budget.h"
#include "message_catalogue.h"
#include "mnemonic.h"
#include "tivala_messages.h"

#include <QString>
#include <QWidget>

namespace kv {

namespace {

// Shown only for reads that last longer than this.
constexpr int kShowAfterMilliseconds = 500;
// Updates of the window at most this often: each one runs the event loop.
constexpr int kUpdateMilliseconds = 50;
// The bar counts thousandths of the file.
constexpr int kBarSteps = 1000;

OpenProgressScript& Script() {
    static OpenProgressScript script;
    return script;
}

QString MessageString(int message) {
    return QString::fromUtf8(MessageText(message));
}

} // namespace

void SetOpenProgressScript(OpenProgressScript script) {
    Script() = std::move(script);
}

OpenProgress::~OpenProgress() {
    delete window_.data();
}

bool OpenProgress::Reading(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead) {
    if (Script()) {
        return Script()(bytesRead, bytesTotal, imagesRead);
    }
    if (!Due(bytesRead < bytesTotal)) {
        return !window_->wasCanceled();
    }
    window_->setLabelText(
        MessageString(MSG_PROGRESS_OPEN_BYTES) + ' ' +
        QString::fromStdString(FormatByteCount(bytesRead)) + QStringLiteral(" / ") +
        QString::fromStdString(FormatByteCount(bytesTotal)) + '\n' +
        MessageString(MSG_PROGRESS_OPEN_FRAMES) + ' ' + QString::number(imagesRead));
    return Show(bytesRead, bytesTotal);
}

bool OpenProgress::Decoding(uint64_t framesDone, uint64_t framesTotal) {
    if (Script()) {
        return Script()(framesDone, framesTotal, uint32_t(framesDone));
    }
    if (!Due(framesDone < framesTotal)) {
        return !window_->wasCanceled();
    }
    window_->setLabelText(MessageString(MSG_PROGRESS_OPEN_FRAMES) + ' ' +
                          QString::number(framesDone) + QStringLiteral(" / ") +
                          QString::number(framesTotal));
    return Show(framesDone, framesTotal);
}

bool OpenProgress::Due(bool midway) {
    if (window_ == nullptr) {
        window_ = new QProgressDialog(owner_);
        window_->setWindowModality(Qt::WindowModal);
        window_->setMinimumDuration(kShowAfterMilliseconds);
        window_->setRange(0, kBarSteps);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
        window_->setCancelButtonText(MnemonicToQt(MessageString(MSG_BUTTON_CANCEL)));
        sinceShown_.start();
    } else if (sinceShown_.elapsed() < kUpdateMilliseconds && midway) {
        return false;
    }
    sinceShown_.restart();
    return true;
}

bool OpenProgress::Show(uint64_t done, uint64_t total) {
    const int step = total == 0 ? kBarSteps : int(done * kBarSteps / total);
    // The window runs the event loop here, Cancel included.
    window_->setValue(step < kBarSteps ? step : kBarSteps - 1);
    return !window_->wasCanceled();
}

} // namespace kv
