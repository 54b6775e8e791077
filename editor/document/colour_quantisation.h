#pragma once
// Reducing an animation to a given number of colours: one palette for every
// frame, chosen by libimagequant from the colours of all frames weighted by
// their use, and each frame mapped to it with or without dithering. The
// document changes in place and keeps no undo record.

#include "error_codes.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

enum class Dithering : uint8_t {
    kNone,      // each colour to its nearest
    kOrdered,   // a fixed pattern: still areas stay still from frame to frame
    kDiffusion, // Floyd-Steinberg: smoothest gradients, but noise moves
};

// Palette sizes a reduction accepts, the transparent entry 0 included.
constexpr uint32_t kMinQuantisedColours = 2;
constexpr uint32_t kMaxQuantisedColours = 256;

struct ColourQuantisation {
    uint32_t colours = kMaxQuantisedColours; // palette entries, entry 0 included
    Dithering dithering = Dithering::kNone;
    float strength = 1.0f; // 0 (no dithering) to 1 (full)
};

// A colour and how many pixels have it.
struct WeightedColour {
    Rgb colour;
    uint64_t count;
};

// The palette libimagequant picks for the colours, weighted by their use: at
// most limit entries (2 or more); none when it fails.
std::vector<Rgb> ChoosePalette(const std::vector<WeightedColour>& colours, uint32_t limit);

// Leaves at most settings.colours - 1 colours besides the transparent entry
// 0 in use; transparent pixels stay transparent. A document already within
// the count is left as it is. Returns kErrNone or kErrMemory.
ErrorCode QuantiseColours(GifDocument& doc, const ColourQuantisation& settings);

} // namespace kv
