/*
 * Writes a GIF while keeping the undo history in step with what writing does to the document.
 * Records of the fields, palette and images are taken first; once WriteGif returns they join the
 * newest step if the "prepare" phase was seen to end, and a successful result then marks the
 * history saved.
 */
#include "recorded_save.h"

#include "block_fields_record.h"
#include "document_fields_record.h"
#include "gif_writer.h"
#include "palette_record.h"
#include "phase_observer.h"
#include "pixel_remap_record.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace kv {
namespace {

// Whether writing got as far as changing the document.
class PreparationSeen final : public PhaseObserver {
  public:
    void PhaseEnded(const char* phase) override {
        prepared_ = prepared_ || std::strcmp(phase, "prepare") == 0;
    }
    bool prepared() const { return prepared_; }

  private:
    bool prepared_ = false;
};

} // namespace

FileResult WriteGifRecorded(ChangeHistory& history, const char* fileName, GifDocument* doc,
                            GifWriteMode mode) {
    std::vector<std::unique_ptr<ChangeRecord>> records;
    bool complete = true;
    // A record that could not be made or stored clears complete, which JoinNewestStep is told; the
    // save itself still goes ahead.
    auto add = [&](std::unique_ptr<ChangeRecord> record) {
        if (record == nullptr) {
            complete = false;
            return;
        }
        try {
            records.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            complete = false;
        }
    };
    add(DocumentFieldsRecord::Capture(*doc));
    add(PaletteRecord::Capture(*doc));
    for (ImageBlock* image : Images(*doc)) {
        add(BlockFieldsRecord::Capture(image));
    }

    PreparationSeen phases;
    FileResult result = WriteGif(fileName, doc, mode, &phases);
    // Depends on the preparation, not on the result: a write that fails later has still changed
    // the document.
    if (phases.prepared()) {
        if (!PixelRemapRecord::IsIdentity(doc->remapTable)) {
            add(PixelRemapRecord::FromPermutation(doc->remapTable));
        }
        history.JoinNewestStep(std::move(records), complete);
    }
    if (result.ok()) {
        history.MarkSaved();
    }
    return result;
}

} // namespace kv
