/*
 * Reads the options that set the size and colours of the saved file into an OptimiseOptions.
 * ReadOptimiseOption first decides by name whether the word belongs here, then fetches its value,
 * and ReadValue checks and stores it. Errors travel up as codes and become text in one place,
 * together with the option and value as typed.
 */
#include "optimise_options.h"

#include "failure_report.h"
#include "frame_budget.h"
#include "lossy_lzw_encoder.h"
#include "option_value.h"
#include "size_target_search.h"

#include <cstdlib>
#include <cstring>

namespace kv::kvgif {

namespace {

bool ReadWhole(const std::string& text, uint32_t low, uint32_t high, uint32_t& value) {
    // Nine digits at most keep the number below 2^32, so strtoul cannot overflow even where long
    // has 32 bits. Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long number = std::strtoul(text.c_str(), nullptr, 10);
    if (number < low || number > high) {
        return false;
    }
    value = uint32_t(number);
    return true;
}

ErrorCode ReadDithering(const std::string& value, ColourQuantisation& colours) {
    // Without a colon, find gives npos and substr takes the whole text as the kind.
    const size_t colon = value.find(':');
    const std::string kind = value.substr(0, colon);
    if (kind == "none") {
        colours.dithering = Dithering::kNone;
    } else if (kind == "ordered") {
        colours.dithering = Dithering::kOrdered;
    } else if (kind == "diffusion") {
        colours.dithering = Dithering::kDiffusion;
    } else {
        return kErrDithering;
    }
    // Full strength unless a percentage follows, whatever an earlier --dither set. "ordered:50"
    // gives 0.5; "ordered:" is refused, because ReadWhole takes no empty text.
    colours.strength = 1.0f;
    if (colon != std::string::npos) {
        uint32_t percent = 0;
        if (!ReadWhole(value.substr(colon + 1), 0, 100, percent)) {
            return kErrDithering;
        }
        colours.strength = float(percent) / 100.0f;
    }
    return kErrNone;
}

ErrorCode ReadValue(const std::string& name, const std::string& value, OptimiseOptions& options) {
    if (name == "--max-size") {
        const std::optional<uint64_t> bytes = ParseByteCount(value);
        if (!bytes || *bytes < kSmallestGifBytes) {
            return kErrSizeTarget;
        }
        options.maxSize = bytes;
        return kErrNone;
    }
    if (name == "--lossy") {
        return ReadWhole(value, 0, kMaxLossyLevel, options.lossy) ? kErrNone : kErrLossyLevel;
    }
    if (name == "--quality") {
        uint32_t quality = 0;
        if (!ReadWhole(value, 0, 100, quality)) {
            return kErrWebpQuality;
        }
        options.quality = int(quality);
        return kErrNone;
    }
    if (name == "--colours" || name == "--colors") {
        return ReadWhole(value, kMinQuantisedColours, kMaxQuantisedColours, options.colours.colours)
                   ? kErrNone
                   : kErrColourCount;
    }
    // Only --dither is left here, since ReadOptimiseOption lets no other names through. A name
    // added there needs its own branch above.
    options.ditherGiven = true;
    return ReadDithering(value, options.colours);
}

} // namespace

OptionRead ReadOptimiseOption(char**& argument, OptimiseOptions& options, std::string& message) {
    const std::string text = *argument;
    if (text == "--drop-frames") {
        options.dropFrames = true;
        return OptionRead::kRead;
    }
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    // The name is tested before the value is fetched, because TakeOptionValue may move argument,
    // and kNotOurs promises the next reader an unmoved one.
    if (name != "--max-size" && name != "--lossy" && name != "--colours" && name != "--colors" &&
        name != "--dither" && name != "--quality") {
        return OptionRead::kNotOurs;
    }
    std::string value;
    if (!TakeOptionValue(argument, text, value)) {
        message.clear();
        return OptionRead::kBad;
    }
    if (const ErrorCode error = ReadValue(name, value, options); error != kErrNone) {
        message = name + " " + value + ": " + DescribeError(error) + " (error " +
                  std::to_string(int(error)) + ")";
        return OptionRead::kBad;
    }
    return OptionRead::kRead;
}

} // namespace kv::kvgif
