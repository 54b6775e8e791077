#pragma once
// A bound on the memory that the frames of one document take together. Every
// frame holds the whole canvas, so a file of a few bytes can claim a canvas of
// 65535 x 65535 (4 GiB per frame) and thousands of frames; such a document is
// refused as out of memory before its frames are allocated, filled or copied.
// The readers count the buffers they need besides the frames as well, so the
// bound holds for the whole of a read.

#include "gif_document.h"

#include <cstdint>

namespace kv {

constexpr uint64_t kDefaultFrameMemoryLimit = uint64_t(4) << 30; // 4 GiB

// The bound in bytes. Only the fuzz targets lower it, to keep each run short.
extern uint64_t FrameMemoryLimit;

// True when frameCount frames of width x height, and workingBytes besides,
// stay within FrameMemoryLimit.
bool FramesFitMemoryLimit(uint64_t frameCount, uint32_t width, uint32_t height,
                          uint64_t workingBytes = 0);

// The same for the image blocks of doc and extraFrames more frames.
bool DocumentFitsMemoryLimit(const GifDocument* doc, uint64_t extraFrames, uint32_t width,
                             uint32_t height, uint64_t workingBytes = 0);

} // namespace kv
