#pragma once
// Joining a freshly read document into an open one.

#include "error_codes.h"
#include "gif_document.h"

namespace kv {

// Moves every block of source into target after `after` (at the head when
// none), translating the source's colours onto target's palette and matching
// the canvases, then frees source. Returns kErrNone, or kErrMemory when
// memory for the grown frames runs out (source is freed unmerged; target may
// hold some frames already grown, like FitFramesToCanvas leaves them).
ErrorCode MergeDocument(GifDocument* target, DocumentPtr source, Block* after);

} // namespace kv
