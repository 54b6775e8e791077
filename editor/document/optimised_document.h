#pragma once
// The optimised form of a document, as an editor shows and applies it: the
// document is saved with the optimiser's settings (or searched for the best
// that fits a size target), the file is read back, and the read document is
// what the user sees and keeps. Its size is measured by saving it again as a
// plain save would, so the size given is the size the editor's Save writes,
// and a target is met by that size, not only by the optimiser's own file.

#include "size_target_search.h"

#include <string>

namespace kv {

struct OptimisedDocument {
    // code: kErrNone, kErrSizeUnreachable (outcome.bytes: the smallest plain
    // save reached), kErrCancelled, or an error of writing or reading.
    // bytes: the size a plain save of document writes.
    SizeTargetOutcome outcome;
    DocumentPtr document; // none unless outcome.code is kErrNone
};

// A first, rough size of what OptimiseDocument gives, quick to have on a
// long animation: the first frames (as many as fill a few million pixels)
// written with the settings the search starts from, the size scaled to every
// frame. 0 when it cannot be had (then wait for OptimiseDocument).
uint64_t EstimateOptimisedSize(const GifDocument& source, const SizeTarget& target,
                               const std::string& folder);

// Optimises source (which the saves prepare, as a plain save would: pass a
// copy) in folder, a folder of the caller's own where it writes its trial
// files. With target.maxBytes set, searches within that size; with 0,
// writes with target.lossy and target.colours, no search.
OptimisedDocument OptimiseDocument(GifDocument& source, const SizeTarget& target,
                                   const std::string& folder);

} // namespace kv
