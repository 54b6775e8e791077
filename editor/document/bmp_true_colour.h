#pragma once
// Reduction of a 24-bit picture to an indexed one of at most 256 colours.

#include "error_codes.h"
#include "gif_document.h"

#include <cstddef>
#include <cstdint>

namespace kv {

constexpr int kMaxTrueColourPalette = 256;

// bits: height rows of stride bytes, each starting with width pixels of
// (blue, green, red). Writes one index per pixel into indices (row y at
// y × indexStride) and the colours, numbered in order of first appearance,
// into palette[0 .. *colourCount). A picture with at most 256 distinct
// colours keeps all of them exactly; otherwise the least used levels of the
// channels are merged into neighbouring levels until at most 256 colours
// remain. Returns kErrNone, or kErrMemory (nothing written then).
ErrorCode ReduceTrueColour(const uint8_t* bits, size_t stride, uint32_t width, uint32_t height,
                           uint8_t* indices, size_t indexStride, Rgb* palette, int* colourCount);

} // namespace kv
