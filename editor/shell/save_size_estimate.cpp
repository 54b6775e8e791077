#include "save_size_estimate.h"

#include "document_copy.h"
#include "frame_budget.h"
#include "frame_window.h"
#include "gif_writer.h"
#include "main_window_state.h"
#include "message_catalogue.h"
#include "picture_file.h"
#include "settings_block.h"
#include "status_line.h"
#include "tivala_messages.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace kv {

namespace {

// How long changes must rest before the document is measured: a stroke
// after a stroke is measured once.
constexpr int kRestMilliseconds = 150;

// Documents with more pixels than this, all frames counted, are not
// measured: the copy and the save would cost more than the figure is worth.
constexpr uint64_t kLargestMeasuredPixels = 256ull << 20;

uint64_t FramePixels(const GifDocument& doc) {
    uint64_t frames = 0;
    for ([[maybe_unused]] const ImageBlock* image : Images(doc)) {
        ++frames;
    }
    return frames * doc.canvasWidth * doc.canvasHeight;
}

// Saves doc (a copy the save may prepare) as Save would for a document of
// that path, into folder; the bytes written, 0 when the save failed.
uint64_t MeasureSave(GifDocument& doc, const std::string& path, GifWriteMode mode,
                     const std::string& folder) {
    const PictureFormat format = OutputFormatForName(path.c_str());
    const bool gif = format != PictureFormat::kPng && format != PictureFormat::kWebp;
    const std::string file = folder + (gif                             ? "/measure.gif"
                                       : format == PictureFormat::kPng ? "/measure.png"
                                                                       : "/measure.webp");
    const FileResult written =
        gif ? WriteGif(file.c_str(), &doc, mode) : WritePictureFile(file.c_str(), doc, format);
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(file, error);
    std::filesystem::remove(file, error);
    return written.failed() ? 0 : uint64_t(bytes);
}

constexpr char kObjectName[] = "SaveSizeEstimate";

// The frame window's estimate, found by its name (the shell has no
// meta-object code of its own to find it by type).
SaveSizeEstimate* FindEstimate(const DocumentSlot& slot) {
    if (slot.frameWindow == nullptr) {
        return nullptr;
    }
    return static_cast<SaveSizeEstimate*>(slot.frameWindow->findChild<QObject*>(
        QLatin1String(kObjectName), Qt::FindDirectChildrenOnly));
}

} // namespace

SaveSizeEstimate::SaveSizeEstimate(DocumentSlot& slot) : QObject(slot.frameWindow), slot_(slot) {
    setObjectName(QLatin1String(kObjectName));
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, [this] { measure(); });
    runner_ = std::make_unique<LatestJobRunner>(this);
}

SaveSizeEstimate::~SaveSizeEstimate() = default;

void SaveSizeEstimate::documentChanged() {
    ++generation_;
    rest_.start();
}

void SaveSizeEstimate::measure() {
    if (slot_.free != 0 || slot_.document == nullptr || !folder_.isValid() ||
        FramePixels(*slot_.document) > kLargestMeasuredPixels) {
        runner_->cancel();
        return;
    }
    DocumentPtr made = CopyDocument(*slot_.document);
    if (made == nullptr) {
        return; // no memory to spare now: the next change tries again
    }
    // Shared, since the job is copied into the runner.
    const std::shared_ptr<GifDocument> copy(made.release(), FreeDocument);
    const GifWriteMode mode = slot_.owner != nullptr ? SavingWriteMode(slot_.owner->settings)
                                                     : GifWriteMode::kUnchangedTransparent;
    const std::string path = slot_.path;
    const std::string folder = folder_.path().toStdString();
    const uint64_t generation = generation_;
    runner_->submit(
        [this, copy, path, mode, folder, generation](const LatestJobRunner::Context& context) {
            const uint64_t bytes = MeasureSave(*copy, path, mode, folder);
            if (bytes != 0) {
                context.post([this, bytes, generation] { show(bytes, generation); });
            }
        });
}

void SaveSizeEstimate::show(uint64_t bytes, uint64_t generation) {
    if (generation != generation_ || slot_.free != 0 || slot_.frameWindow != parent()) {
        return; // a change came since, or the window's slot went to another document
    }
    bytes_ = bytes;
    slot_.saveSizeText =
        std::string(MessageText(MSG_STATUS_SAVE_SIZE)) + ' ' + FormatByteCount(bytes);
    UpdateStatusLine(slot_);
}

void EstimateSaveSize(DocumentSlot& slot) {
    if (slot.frameWindow == nullptr) {
        return;
    }
    SaveSizeEstimate* estimate = FindEstimate(slot);
    if (estimate == nullptr) {
        estimate = new SaveSizeEstimate(slot);
    }
    estimate->documentChanged();
}

const SaveSizeEstimate* SaveSizeEstimateOf(const DocumentSlot& slot) {
    return FindEstimate(slot);
}

} // namespace kv
