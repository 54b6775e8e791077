#pragma once
// One PNG picture (any colour type, bit depth or interlacing) decoded by
// libpng into straight 8-bit RGBA.

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // top line first
};

// Decodes a whole PNG file held in memory. Returns kErrNone, kErrNotPng,
// kErrPngChunk (libpng refused the data), kErrAnimationSize (a side over
// 65535) or kErrMemory.
ErrorCode DecodePngPicture(const uint8_t* bytes, size_t size, PngPicture* picture);

} // namespace kv
