#pragma once
// Saving an animation within a size: trial encodes of the whole file with
// ever coarser settings, lossy coding first, then fewer colours, then (when
// allowed) fewer frames, until one fits; within the step that fits, the
// finest lossy level that still fits. The file is written only when a trial
// fits, and what is written is that trial's file, whose size was measured:
// the target is never exceeded. The document's pictures are not changed; its
// frames are prepared for saving as a plain save prepares them.

#include "colour_quantisation.h"
#include "error_codes.h"
#include "gif_document.h"
#include "gif_writer.h"
#include "lossy_lzw_encoder.h"

#include <cstdint>

namespace kv {

struct OptimiseSteps {
    bool lossy = true;
    bool colours = true;
    bool dropFrames = false;
};

struct SizeTargetOutcome;

// Told of each trial encode of the search, and may stop it: what a window
// showing a running estimate needs to drop a search whose settings changed.
class SizeSearchProgress {
  public:
    virtual ~SizeSearchProgress() = default;
    // After each trial: the outcome so far (bytes: the fitting file's size,
    // or the smallest reached while none fits). Returning false stops the
    // search, which then writes nothing and fails with kErrCancelled.
    virtual bool Tried(const SizeTargetOutcome& sofar) = 0;
};

struct SizeTarget {
    uint64_t maxBytes = 0;
    OptimiseSteps steps;
    // The colour count to start from (fewer are tried below it) and the
    // dithering used whenever colours are reduced.
    ColourQuantisation colours;
    // The finest lossy level tried (a floor the user set).
    uint32_t lossy = 0;
    GifWriteMode mode = GifWriteMode::kUnchangedTransparent;
    SizeSearchProgress* progress = nullptr; // none: the search runs to its end
};

// The smallest file that could ever be written: header, logical screen, an
// empty image and the trailer. A target below it is refused at once.
constexpr uint64_t kSmallestGifBytes = 35;

struct SizeTargetOutcome {
    // kErrNone, kErrMemory, kErrWrite or kErrCreate; kErrSizeTarget when the
    // target is below kSmallestGifBytes (nothing is tried); kErrCancelled
    // when the progress stopped the search.
    ErrorCode code = kErrNone;
    bool fits = false; // a file was written
    // The size of the file written, or the smallest size reached when none
    // fits (then nothing is written).
    uint64_t bytes = 0;
    // The settings of the file written (or of the smallest reached).
    uint32_t lossy = 0;
    uint32_t colours = 0;   // 0: the colours kept as they were
    uint32_t dropEvery = 0; // 0: every frame kept
    int encodes = 0;
};

// Searches the settings the steps allow for the best that writes doc to
// fileName in at most target.maxBytes bytes.
SizeTargetOutcome SaveWithinSize(const char* fileName, GifDocument& doc, const SizeTarget& target);

// Writes doc to fileName with its colours reduced to colours.colours (on a
// copy, when below 256) and lossy coding at level lossy: one setting, no
// search.
FileResult SaveOptimised(const char* fileName, GifDocument& doc, const ColourQuantisation& colours,
                         uint32_t lossy, GifWriteMode mode);

} // namespace kv
