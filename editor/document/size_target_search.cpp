#include "size_target_search.h"

#include "change_history.h"
#include "change_step.h"
#include "document_copy.h"
#include "lossy_lzw_encoder.h"
#include "sequence_edits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// Lossy levels closer than this are not told apart by the search.
constexpr uint32_t kLossyResolution = 6;
// Trials of the lossy search within one step; the bracket narrows each time.
constexpr int kLossyTrials = 6;
// Colour counts tried in turn, each below the one before.
constexpr uint32_t kColourLadder[] = {128, 64, 32, 16, 8, 4, 2};
// Frames dropped in turn: every 4th, every 3rd, every other.
constexpr uint32_t kDropLadder[] = {4, 3, 2};

// A name for a file of our own beside target, the file created empty so no
// other can take the name; empty when none can be made.
std::string ReserveNameBeside(const std::string& target) {
    const size_t slash = target.rfind('/');
    std::string pattern =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
        ".kv-optimise-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        return {};
    }
    close(descriptor);
    return pattern;
}

uint64_t FileSize(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? uint64_t(status.st_size) : UINT64_MAX;
}

// A copy of doc with the colours and frames of one step.
struct Variant {
    DocumentPtr owner; // none when the variant is the document itself
    GifDocument* doc = nullptr;
    uint32_t colours = 0;
    uint32_t dropEvery = 0;
};

class Search {
  public:
    Search(GifDocument& doc, const SizeTarget& target, std::string fileName, std::string trial,
           std::string best)
        : source_(doc), target_(target), fileName_(std::move(fileName)), trial_(std::move(trial)),
          best_(std::move(best)) {}

    SizeTargetOutcome Run() {
        Variant start;
        if (!MakeVariant(target_.colours.colours < kMaxQuantisedColours ? target_.colours.colours
                                                                        : 0,
                         0, start)) {
            return Failed();
        }
        if (Settle(start) || outcome_.code != kErrNone) {
            return Finish();
        }
        if (target_.steps.colours) {
            for (const uint32_t colours : kColourLadder) {
                if (colours >= target_.colours.colours) {
                    continue;
                }
                Variant fewer;
                if (!MakeVariant(colours, 0, fewer)) {
                    return Failed();
                }
                if (Settle(fewer) || outcome_.code != kErrNone) {
                    return Finish();
                }
            }
        }
        if (target_.steps.dropFrames) {
            for (const uint32_t every : kDropLadder) {
                Variant dropped;
                if (!MakeVariant(start.colours, every, dropped)) {
                    return Failed();
                }
                if (Settle(dropped) || outcome_.code != kErrNone) {
                    return Finish();
                }
            }
        }
        return Finish();
    }

  private:
    bool MakeVariant(uint32_t colours, uint32_t dropEvery, Variant& variant) {
        variant.colours = colours;
        variant.dropEvery = dropEvery;
        if (colours == 0 && dropEvery == 0) {
            // Saving prepares the document's frames as a plain save would.
            variant.doc = &source_;
            return true;
        }
        variant.owner = CopyDocument(source_);
        variant.doc = variant.owner.get();
        if (!variant.doc) {
            return false;
        }
        if (colours != 0) {
            ColourQuantisation settings = target_.colours;
            settings.colours = colours;
            if (QuantiseColours(*variant.doc, settings) != kErrNone) {
                return false;
            }
        }
        if (dropEvery != 0) {
            ChangeHistory history(0);
            ChangeStep step(history, *variant.doc);
            if (EditDropFrames(step, {}, dropEvery) != kErrNone) {
                return false;
            }
        }
        return true;
    }

    // Writes the variant at level to the trial file; its size, or none
    // (outcome_.code set) when writing failed.
    bool Try(Variant& variant, uint32_t level, uint64_t& bytes) {
        ++outcome_.encodes;
        const FileResult result =
            WriteGif(trial_.c_str(), variant.doc, target_.mode, nullptr, level);
        if (result.failed()) {
            outcome_.code = result.code;
            return false;
        }
        bytes = FileSize(trial_);
        if (bytes == UINT64_MAX) {
            outcome_.code = kErrWrite;
            return false;
        }
        if (bytes <= target_.maxBytes) {
            // Every trial that fits is finer than the one that fitted before
            // (the search only goes finer once a fit is found): keep it.
            if (std::rename(trial_.c_str(), best_.c_str()) != 0) {
                outcome_.code = kErrCreate;
                return false;
            }
            outcome_.fits = true;
            Note(variant, level, bytes);
        } else if (!outcome_.fits && bytes < smallest_) {
            smallest_ = bytes;
            Note(variant, level, bytes);
        }
        if (target_.progress != nullptr && !target_.progress->Tried(outcome_)) {
            outcome_.code = kErrCancelled;
            return false;
        }
        return true;
    }

    void Note(const Variant& variant, uint32_t level, uint64_t bytes) {
        outcome_.bytes = bytes;
        outcome_.lossy = level;
        outcome_.colours = variant.colours;
        outcome_.dropEvery = variant.dropEvery;
    }

    // Tries the variant at its finest and its coarsest allowed lossy level;
    // when the coarsest fits, narrows the bracket between them towards the
    // finest level that fits. True once a file fits.
    bool Settle(Variant& variant) {
        const uint32_t finest = target_.lossy;
        uint64_t bytes = 0;
        if (!Try(variant, finest, bytes)) {
            return false;
        }
        if (bytes <= target_.maxBytes) {
            return true;
        }
        if (!target_.steps.lossy || finest >= kMaxLossyLevel) {
            return false;
        }
        uint64_t coarseBytes = 0;
        if (!Try(variant, kMaxLossyLevel, coarseBytes) || coarseBytes > target_.maxBytes) {
            return false;
        }
        // too: a level known to give too large a file; fits: one known to fit.
        uint32_t too = finest;
        uint64_t tooBytes = bytes;
        uint32_t fits = kMaxLossyLevel;
        uint64_t fitsBytes = coarseBytes;
        for (int trial = 0; trial < kLossyTrials && fits - too > kLossyResolution; ++trial) {
            // The level where the size, taken as straight between the two
            // ends, meets the target; kept off the ends so the bracket
            // shrinks by a quarter at least.
            const double share = double(tooBytes - target_.maxBytes) / double(tooBytes - fitsBytes);
            const uint32_t span = fits - too;
            uint32_t level = too + uint32_t(share * span + 0.5);
            level = std::max(level, too + span / 4);
            level = std::min(level, fits - span / 4);
            uint64_t levelBytes = 0;
            if (!Try(variant, level, levelBytes)) {
                return true;
            }
            if (levelBytes <= target_.maxBytes) {
                fits = level;
                fitsBytes = levelBytes;
            } else {
                too = level;
                tooBytes = levelBytes;
            }
        }
        return true;
    }

    SizeTargetOutcome Failed() {
        if (outcome_.code == kErrNone) {
            outcome_.code = kErrMemory;
        }
        return Finish();
    }

    SizeTargetOutcome Finish() {
        std::remove(trial_.c_str());
        if (outcome_.code != kErrNone || !outcome_.fits) {
            std::remove(best_.c_str());
            outcome_.fits = false;
            return outcome_;
        }
        if (std::rename(best_.c_str(), fileName_.c_str()) != 0) {
            std::remove(best_.c_str());
            outcome_.fits = false;
            outcome_.code = kErrCreate;
        }
        return outcome_;
    }

    GifDocument& source_;
    const SizeTarget& target_;
    std::string fileName_;
    std::string trial_;
    std::string best_;
    SizeTargetOutcome outcome_;
    uint64_t smallest_ = UINT64_MAX;
};

} // namespace

SizeTargetOutcome SaveWithinSize(const char* fileName, GifDocument& doc, const SizeTarget& target) {
    SizeTargetOutcome outcome;
    if (target.maxBytes < kSmallestGifBytes) {
        outcome.code = kErrSizeTarget;
        return outcome;
    }
    const std::string trial = ReserveNameBeside(fileName);
    const std::string best = trial.empty() ? std::string() : ReserveNameBeside(fileName);
    if (best.empty()) {
        if (!trial.empty()) {
            std::remove(trial.c_str());
        }
        outcome.code = kErrCreate;
        return outcome;
    }
    Search search(doc, target, fileName, trial, best);
    outcome = search.Run();
    if (!outcome.fits && outcome.code == kErrNone) {
        outcome.code = kErrSizeUnreachable;
    }
    return outcome;
}

FileResult SaveOptimised(const char* fileName, GifDocument& doc, const ColourQuantisation& colours,
                         uint32_t lossy, GifWriteMode mode) {
    if (colours.colours >= kMaxQuantisedColours) {
        return WriteGif(fileName, &doc, mode, nullptr, lossy);
    }
    DocumentPtr copy = CopyDocument(doc);
    if (!copy) {
        return FileResult::Failure(kErrMemory, fileName);
    }
    if (const ErrorCode error = QuantiseColours(*copy, colours); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    return WriteGif(fileName, copy.get(), mode, nullptr, lossy);
}

} // namespace kv
