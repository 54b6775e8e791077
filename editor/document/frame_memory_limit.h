#pragma once
// A bound on the whole frames an operation holds at once: the frame budget
// (frame_budget.h). Every frame holds the whole canvas, so a file of a few
// bytes can claim a canvas of 65535 x 65535 (4 GiB per frame); an operation
// whose frames cannot be held whole together, with its working buffers, is
// refused as out of memory before anything is allocated, filled or copied.
// Frames not in use are packed by the frame store (frame_cache.h), which
// bounds the document as a whole.

#include "gif_document.h"

#include <cstdint>

namespace kv {

// True when frameCount frames of width x height, and workingBytes besides,
// stay within the frame budget.
bool FramesFitMemoryLimit(uint64_t frameCount, uint32_t width, uint32_t height,
                          uint64_t workingBytes = 0);

// The same for fitting doc's frames to width x height one after another, with
// extraFrames more frames added.
bool DocumentFitsMemoryLimit(const GifDocument* doc, uint64_t extraFrames, uint32_t width,
                             uint32_t height, uint64_t workingBytes = 0);

} // namespace kv
