// The size and colour options of kvgif save: a size target, lossy coding,
// a colour count and dithering, a lossy WebP quality, read from the command line and used when the
// file is written.
#pragma once

#include "colour_quantisation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv::kvgif {

struct OptimiseOptions {
    std::optional<uint64_t> maxSize; // --max-size: search the settings to fit
    uint32_t lossy = 0;              // --lossy: the level, or the finest one searched
    ColourQuantisation colours;      // --colours, --dither
    bool ditherGiven = false;        // --dither given (its default differs for video)
    bool dropFrames = false;         // --drop-frames: the search may drop frames
    std::optional<int> quality;      // --quality: lossy WebP at this quality (0 to 100)
};

enum class OptionRead : uint8_t {
    kNotOurs, // none of these options: argument unchanged
    kRead,    // read; argument left on its last word
    kBad,     // message says why, or is empty for a missing value
};

// Reads the option at *argument, with its value after '=' or in the next
// word.
OptionRead ReadOptimiseOption(char**& argument, OptimiseOptions& options, std::string& message);

} // namespace kv::kvgif
