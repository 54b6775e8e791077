/*
 * Turns the reports of a file read into a progress dialog and answers each with whether the read
 * may go on. A report goes to the test script if one is set; otherwise Update makes the dialog or
 * spaces the updates out, and Show sets text and bar and lets events run. A report that comes too
 * soon skips Show but still returns the Cancel state.
 */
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
// The bar: reading the file fills its first half, putting the frames
// together the second.
constexpr int kBarSteps = 1000;

OpenProgressScript& Script() {
    static OpenProgressScript script;
    return script;
}

OpenAssemblyScript& AssemblyScript() {
    static OpenAssemblyScript script;
    return script;
}

QString MessageString(int message) {
    return QString::fromUtf8(MessageText(message));
}

} // namespace

void SetOpenProgressScript(OpenProgressScript script) {
    Script() = std::move(script);
}

void SetOpenAssemblyScript(OpenAssemblyScript script) {
    AssemblyScript() = std::move(script);
}

// The QPointer turns null when the owner, as Qt parent, has already deleted the dialog; deleting
// null then does nothing.
OpenProgress::~OpenProgress() {
    delete window_.data();
}

bool OpenProgress::Reading(uint64_t bytesRead, uint64_t bytesTotal, uint32_t imagesRead) {
    if (Script()) {
        return Script()(bytesRead, bytesTotal, imagesRead);
    }
    if (!Update(bytesRead >= bytesTotal)) {
        return !window_->wasCanceled();
    }
    const uint64_t half = kBarSteps / 2;
    // With 300 of 1200 bytes read the bar stands at 300 * 500 / 1200 = 125 of 1000; a total of
    // zero counts as fully read instead of dividing by zero.
    return Show(MessageString(MSG_PROGRESS_OPEN_BYTES) + ' ' +
                    QString::fromStdString(FormatByteCount(bytesRead)) + QStringLiteral(" / ") +
                    QString::fromStdString(FormatByteCount(bytesTotal)) + '\n' +
                    MessageString(MSG_PROGRESS_OPEN_FRAMES) + ' ' + QString::number(imagesRead),
                bytesTotal == 0 ? half : bytesRead * half / bytesTotal);
}

bool OpenProgress::Assembling(uint64_t stepsDone, uint64_t stepsTotal) {
    if (AssemblyScript()) {
        return AssemblyScript()(stepsDone, stepsTotal);
    }
    if (!Update(stepsDone >= stepsTotal)) {
        return !window_->wasCanceled();
    }
    const uint64_t half = kBarSteps / 2;
    // At 30 of 40 steps the text says 75 % and the bar stands at 500 + 375 = 875.
    return Show(MessageString(MSG_PROGRESS_OPEN_ASSEMBLING) + ' ' +
                    QString::number(stepsTotal == 0 ? 100 : stepsDone * 100 / stepsTotal) +
                    QStringLiteral(" %"),
                half + (stepsTotal == 0 ? half : stepsDone * half / stepsTotal));
}

bool OpenProgress::Decoding(uint64_t framesDone, uint64_t framesTotal) {
    if (Script()) {
        // Decoding shares the reading script, with frames in place of bytes and of images.
        return Script()(framesDone, framesTotal, uint32_t(framesDone));
    }
    if (!Update(framesDone >= framesTotal)) {
        return !window_->wasCanceled();
    }
    // A decoded video has no passes after its frames: they fill the whole bar.
    return Show(MessageString(MSG_PROGRESS_OPEN_FRAMES) + ' ' + QString::number(framesDone) +
                    QStringLiteral(" / ") + QString::number(framesTotal),
                framesTotal == 0 ? kBarSteps : framesDone * kBarSteps / framesTotal);
}

bool OpenProgress::Update(bool last) {
    if (window_ == nullptr) {
        window_ = new QProgressDialog(owner_);
        window_->setWindowModality(Qt::WindowModal);
        window_->setMinimumDuration(kShowAfterMilliseconds);
        window_->setRange(0, kBarSteps);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
        window_->setCancelButtonText(MnemonicToQt(MessageString(MSG_BUTTON_CANCEL)));
        sinceShown_.start();
        return true;
    }
    if (sinceShown_.elapsed() < kUpdateMilliseconds && !last) {
        return false;
    }
    sinceShown_.restart();
    return true;
}

// The value stops at 999 of 1000, short of Qt's finished state. The Cancel flag is read after
// setValue because the click is handled inside it.
bool OpenProgress::Show(const QString& text, uint64_t step) {
    window_->setLabelText(text);
    // The window runs the event loop here, Cancel included.
    window_->setValue(step < kBarSteps ? int(step) : kBarSteps - 1);
    return !window_->wasCanceled();
}

} // namespace kv
