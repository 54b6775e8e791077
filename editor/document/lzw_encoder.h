#pragma once
// Encoding of a frame's descriptor rectangle as GIF LZW image data.

#include "error_codes.h"
#include "gif_document.h"

#include <cstdint>
#include <cstdio>

namespace kv {

// Writes the minimum code size byte, the LZW data sub-blocks of the pixels in
// the image's descriptor rectangle (interlaced when `interlaced` is set) and
// the block terminator. The minimum code size follows `colourBits` (at least
// 2). With `rectangle` (width x height bytes, rows top-down), those pixels are
// coded instead of the image's own. Returns kErrNone, kErrMemory (no memory
// for the tables) or kErrWrite.
ErrorCode EncodeImage(std::FILE* file, ImageBlock* image, const uint8_t* rectangle = nullptr);

} // namespace kv
