/*
 * Measures optimised saves by writing real files into the caller's folder and removing them once
 * read or sized. The estimate saves a shortened copy and scales its size. The full run saves the
 * source, reads that file back and sizes a plain save of the result; with a size target it repeats
 * this with a tighter limit while the plain save is too large. Errors travel in the outcome, and a
 * document is handed over only on success.
 */
#include "optimised_document.h"

#include "document_copy.h"
#include "gif_reader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kv {

namespace {

// Pixels of the frames the rough estimate writes: a few hundredths of a
// second of encoding.
constexpr uint64_t kSamplePixels = 2'000'000;

// Searches again with a target lowered by what the plain save went over;
// a few rounds at most, since the two sizes stay close.
constexpr int kSearchRounds = 3;

// UINT64_MAX stands for a size that could not be read, so callers test for it before doing sums.
uint64_t FileSize(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? UINT64_MAX : uint64_t(size);
}

// Reads the optimised file back and saves it as a plain save would, noting
// the size of that save in outcome.bytes.
DocumentPtr ReadBack(const std::string& optimised, const std::string& plain,
                     SizeTargetOutcome& outcome) {
    GifDocument* read = nullptr;
    const FileResult result = ReadGif(optimised.c_str(), &read);
    // Takes ownership before the result is tested, so whatever a failed read produced is released
    // too.
    DocumentPtr document(read);
    if (result.failed()) {
        outcome.code = result.code;
        return nullptr;
    }
    const FileResult written = WriteGif(plain.c_str(), document.get());
    outcome.bytes = FileSize(plain);
    std::remove(plain.c_str());
    if (written.failed() || outcome.bytes == UINT64_MAX) {
        outcome.code = written.failed() ? written.code : kErrWrite;
        return nullptr;
    }
    return document;
}

} // namespace

uint64_t EstimateOptimisedSize(const GifDocument& source, const SizeTarget& target,
                               const std::string& folder) {
    const uint64_t framePixels = uint64_t(source.canvasWidth) * source.canvasHeight;
    // An 800 x 600 canvas has 480,000 pixels, so 4 frames are kept; a canvas above the sample size
    // still keeps one.
    const uint64_t keep = std::max<uint64_t>(1, kSamplePixels / std::max<uint64_t>(framePixels, 1));
    uint64_t frames = 0;
    for ([[maybe_unused]] const ImageBlock* image : Images(source)) {
        ++frames;
    }
    if (frames == 0) {
        return 0;
    }
    // Blocks are removed below and the save may alter what it writes, so this works on a copy.
    DocumentPtr sample = CopyDocument(source);
    if (sample == nullptr) {
        return 0;
    }
    // The blocks after the kept frames go.
    uint64_t seen = 0;
    Block* block = sample->first;
    while (block != nullptr && seen < keep) {
        seen += block->kind == kImageBlock ? 1 : 0;
        block = block->next;
    }
    while (block != nullptr) {
        // The link is read first, since the block is gone after RemoveBlock.
        Block* next = block->next;
        RemoveBlock(sample.get(), block);
        block = next;
    }
    const std::string path = folder + "/sample.gif";
    const FileResult written =
        SaveOptimised(path.c_str(), *sample, target.colours, target.lossy, target.mode);
    const uint64_t bytes = FileSize(path);
    std::remove(path.c_str());
    if (written.failed() || bytes == UINT64_MAX) {
        return 0;
    }
    // If 4 of 100 frames took 1,000,000 bytes, the answer is 25,000,000. There is at least one
    // frame and keep is at least 1, so seen is not 0.
    return uint64_t(double(bytes) * double(frames) / double(seen) + 0.5);
}

OptimisedDocument OptimiseDocument(GifDocument& source, const SizeTarget& target,
                                   const std::string& folder) {
    const std::string optimised = folder + "/optimised.gif";
    const std::string plain = folder + "/plain.gif";
    OptimisedDocument answer;
    SizeTargetOutcome& outcome = answer.outcome;
    if (target.maxBytes == 0) {
        const FileResult written =
            SaveOptimised(optimised.c_str(), source, target.colours, target.lossy, target.mode);
        if (written.failed()) {
            outcome.code = written.code;
            return answer;
        }
        outcome.fits = true;
        outcome.lossy = target.lossy;
        // Reports 0 when the setting does not go below kMaxQuantisedColours.
        outcome.colours =
            target.colours.colours < kMaxQuantisedColours ? target.colours.colours : 0;
        outcome.encodes = 1;
        answer.document = ReadBack(optimised, plain, outcome);
        std::remove(optimised.c_str());
        return answer;
    }
    // Only this copy's limit is lowered; success is still judged against target.maxBytes.
    SizeTarget round = target;
    uint64_t smallest = UINT64_MAX;
    for (int attempt = 0; attempt < kSearchRounds; ++attempt) {
        outcome = SaveWithinSize(optimised.c_str(), source, round);
        if (outcome.code != kErrNone) {
            // An earlier round may have reached a smaller plain save than the size this failed
            // search reports; the smaller one is given.
            if (outcome.code == kErrSizeUnreachable && smallest < outcome.bytes) {
                outcome.bytes = smallest;
            }
            return answer;
        }
        DocumentPtr document = ReadBack(optimised, plain, outcome);
        std::remove(optimised.c_str());
        if (document == nullptr) {
            return answer;
        }
        if (outcome.bytes <= target.maxBytes) {
            answer.document = std::move(document);
            return answer;
        }
        smallest = std::min(smallest, outcome.bytes);
        // With a target of 1,000,000 and a plain save of 1,030,000, the next search aims at
        // 970,000.
        const uint64_t over = outcome.bytes - target.maxBytes;
        // Stops when the lowered limit would be no more than kSmallestGifBytes, which also keeps
        // the unsigned subtraction from wrapping.
        if (round.maxBytes <= over + kSmallestGifBytes) {
            break;
        }
        round.maxBytes -= over;
    }
    // The last search met its own limit, so its outcome must be turned into a failure here.
    outcome.code = kErrSizeUnreachable;
    outcome.fits = false;
    outcome.bytes = smallest;
    return answer;
}

} // namespace kv
