/*
 * Recognises the four video import options and stores their checked values in the caller's
 * VideoImport. ReadVideoOption matches the name first, so an option that belongs elsewhere is
 * turned away before its value is taken. The value then goes through ReadValue, which applies the
 * limits for that name, and `given` is set only once a value has passed.
 */
#include "video_options.h"

#include "option_value.h"

#include <cstdlib>

namespace kv::kvgif {

namespace {

// A decimal number of 0 or more, such as 2 or 1.5.
bool ReadDecimal(const std::string& text, double& value) {
    // The character check keeps out signs, exponents, hex, "inf" and "nan", which strtod would
    // accept.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // "1.2.3" stops at the second point and "." converts nothing, so both leave end before the
    // terminator and fail.
    return end != nullptr && *end == '\0';
}

bool ReadSide(const std::string& text, uint32_t& side) {
    if (text.empty()) {
        // 0 marks a side left out; a typed "0" is refused below, so the two can't be confused.
        side = 0;
        return true;
    }
    double value = 0;
    if (text.find('.') != std::string::npos || !ReadDecimal(text, value) || value < 1 ||
        value > 65535) {
        return false;
    }
    side = uint32_t(value);
    return true;
}

bool ReadValue(const std::string& name, const std::string& value, VideoImport& import) {
    if (name == "--start") {
        return ReadDecimal(value, import.start);
    }
    if (name == "--end") {
        return ReadDecimal(value, import.end) && import.end > 0;
    }
    if (name == "--fps") {
        return ReadDecimal(value, import.frameRate) && import.frameRate > 0 &&
               import.frameRate <= 100;
    }
    // Only --size is left here. "640x" gives 640 and 0, while a lone "x" gives 0 and 0 and is
    // refused.
    const size_t x = value.find('x');
    return x != std::string::npos && ReadSide(value.substr(0, x), import.width) &&
           ReadSide(value.substr(x + 1), import.height) && (import.width | import.height) != 0;
}

} // namespace

OptionRead ReadVideoOption(char**& argument, VideoOptions& options, std::string& message) {
    const std::string text = *argument;
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    if (name != "--start" && name != "--end" && name != "--fps" && name != "--size") {
        return OptionRead::kNotOurs;
    }
    std::string value;
    if (!TakeOptionValue(argument, text, value)) {
        // An empty message tells a missing value from an invalid one.
        message.clear();
        return OptionRead::kBad;
    }
    // A refused number may already be stored in options.import, so the caller must not use it
    // after kBad.
    if (!ReadValue(name, value, options.import)) {
        message = name + " " + value + ": " +
                  (name == "--size" ? "the size is WIDTHxHEIGHT, WIDTHx or xHEIGHT"
                   : name == "--fps"
                       ? "the frame rate is a number above 0, at most 100"
                       : "the time is a number of seconds, such as 2 or 1.5, the end above 0");
        return OptionRead::kBad;
    }
    options.given = true;
    return OptionRead::kRead;
}

} // namespace kv::kvgif
