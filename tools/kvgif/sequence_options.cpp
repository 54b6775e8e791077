/*
 * Turns the editing options of the command line into a list of operations, then carries them out
 * on a GIF document. ParseSaveOptions works without a document: it looks names up in kOptionNames
 * and has ParseValue fill a SequenceOption, so it can test only limits that hold for any
 * animation. ApplySequenceOptions later hands the entries to Apply in order, which tests what
 * depends on the frame count or canvas size and calls the edit. The parser passes its error text
 * back in message, while Refuse prints at once.
 */
#include "sequence_options.h"

#include "change_history.h"
#include "change_step.h"
#include "failure_report.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv::kvgif {

namespace {

constexpr uint32_t kMaxSide = 65535;

// The whole of text as a number, or false.
bool ReadNumber(const std::string& text, double& value) {
    // strtod skips leading spaces, so " 5" would pass as a number without this test.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) != 0) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // strtod does not clear errno, hence the reset above; it is set when a number is out of range.
    // The test of end refuses trailing text such as "5x", and isfinite refuses "inf" and "nan",
    // which strtod accepts.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool ReadWhole(const std::string& text, uint32_t maximum, uint32_t& value) {
    // Ten digits are enough for UINT32_MAX and cannot overflow unsigned long long. 4294967296 also
    // has ten, is read whole and then fails against maximum. On failure value keeps what it had.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
    if (number > maximum) {
        return false;
    }
    value = uint32_t(number);
    return true;
}

// Splits text at each separator.
std::vector<std::string> Split(const std::string& text, char separator) {
    // There is at least one part, even for empty text, so callers may use the first and last
    // unchecked. Empty parts are kept: "3-" gives "3" and "", and the number readers refuse the
    // second.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool ParseFrames(const std::string& value, SequenceOption& option, std::string& why) {
    const std::vector<std::string> ends = Split(value, '-');
    // A single number is both front and back of the list, so "5" gives first = last = 5. Whether
    // the animation has that many frames is tested in Apply.
    if (ends.size() > 2 || !ReadWhole(ends[0], UINT32_MAX, option.first) ||
        !ReadWhole(ends.back(), UINT32_MAX, option.last)) {
        why = "expected FIRST-LAST or N, frames counted from 1";
        return false;
    }
    if (option.first == 0) {
        why = "frames are counted from 1";
        return false;
    }
    if (option.last < option.first) {
        why = "the last frame comes before the first";
        return false;
    }
    return true;
}

bool ParseDedupe(const std::string& value, SequenceOption& option, std::string& why) {
    const std::vector<std::string> parts = Split(value, ',');
    uint32_t distance = 0;
    // "5" leaves the distance at 0 and "5,16" sets it to 16. ReadNumber also takes values such as
    // -1 or 150, which ToleranceValid below is there to refuse.
    if (parts.size() > 2 || !ReadNumber(parts[0], option.tolerance.pixelPercent) ||
        (parts.size() == 2 && !ReadWhole(parts[1], 255, distance))) {
        why = "expected PERCENT[,DISTANCE]";
        return false;
    }
    option.tolerance.colourDistance = int(distance);
    if (!ToleranceValid(option.tolerance)) {
        why = "the percentage goes from 0 to 100 and the distance from 0 to 255";
        return false;
    }
    return true;
}

bool ParseResize(const std::string& value, SequenceOption& option, std::string& why) {
    std::string size = value;
    // The filter is cut off first, so that in "50%:nearest" the percent sign becomes the last
    // character of size. Without a colon the option keeps its default filter.
    if (const size_t colon = value.find(':'); colon != std::string::npos) {
        const std::string filter = value.substr(colon + 1);
        if (filter == "nearest") {
            option.filter = ResizeFilter::kNearest;
        } else if (filter == "smooth") {
            option.filter = ResizeFilter::kSmooth;
        } else {
            why = "the filter is nearest or smooth";
            return false;
        }
        size = value.substr(0, colon);
    }
    if (!size.empty() && size.back() == '%') {
        if (!ReadNumber(size.substr(0, size.size() - 1), option.percent) || !(option.percent > 0)) {
            why = "the percentage must be above 0";
            // ReadNumber may have stored a number before refusing the text, as with "50x%". Apply
            // takes a percent above 0 to mean that a percentage was given, so it is put back to 0.
            option.percent = 0;
            return false;
        }
        return true;
    }
    const std::vector<std::string> sides = Split(size, 'x');
    // The sides are read with the widest limit so that "70000x10" reaches the range test below and
    // gets its message, not the one about the form.
    if (sides.size() != 2 || !ReadWhole(sides[0], UINT32_MAX, option.width) ||
        !ReadWhole(sides[1], UINT32_MAX, option.height)) {
        why = "expected PERCENT% or WIDTHxHEIGHT, then :nearest or :smooth";
        return false;
    }
    if (option.width == 0 || option.height == 0 || option.width > kMaxSide ||
        option.height > kMaxSide) {
        why = "width and height go from 1 to 65535";
        return false;
    }
    return true;
}

bool ParseCrop(const std::string& value, SequenceOption& option, std::string& why) {
    if (value == "content") {
        option.content = true;
        return true;
    }
    const std::vector<std::string> parts = Split(value, ',');
    // A negative offset fails here, because ReadWhole takes digits only. Whether the box fits the
    // canvas is left to Apply.
    if (parts.size() != 4 || !ReadWhole(parts[0], kMaxSide, option.left) ||
        !ReadWhole(parts[1], kMaxSide, option.top) ||
        !ReadWhole(parts[2], kMaxSide, option.width) ||
        !ReadWhole(parts[3], kMaxSide, option.height)) {
        why = "expected X,Y,WIDTH,HEIGHT (from the top-left corner) or content";
        return false;
    }
    if (option.width == 0 || option.height == 0) {
        why = "the box is empty";
        return false;
    }
    return true;
}

// Reads the value of one option; false with why set when it is not valid.
bool ParseValue(const std::string& value, SequenceOption& option, std::string& why) {
    switch (option.kind) {
    case SequenceOption::kFrames:
        return ParseFrames(value, option, why);
    case SequenceOption::kSpeed:
        // Zero and negative factors are refused before they can reach the speed edit.
        if (!ReadNumber(value, option.factor) || !(option.factor > 0)) {
            why = "the factor must be a number above 0";
            return false;
        }
        return true;
    case SequenceOption::kDelay: {
        uint32_t delay = 0;
        if (!ReadWhole(value, 65535, delay)) {
            why = "expected hundredths of a second, 0 to 65535";
            return false;
        }
        option.delay = uint16_t(delay);
        return true;
    }
    case SequenceOption::kDedupe:
        return ParseDedupe(value, option, why);
    case SequenceOption::kResize:
        return ParseResize(value, option, why);
    case SequenceOption::kCrop:
        return ParseCrop(value, option, why);
    case SequenceOption::kRotate:
        if (value == "90" || value == "180" || value == "270") {
            // Clockwise quarter turns: "270" gives 3.
            option.quarterTurns = std::atoi(value.c_str()) / 90;
            return true;
        }
        why = "the angle is 90, 180 or 270 (clockwise)";
        return false;
    case SequenceOption::kFlip:
        if (value == "h" || value == "v") {
            option.horizontal = value == "h";
            return true;
        }
        why = "expected h (left to right) or v (top to bottom)";
        return false;
    // The kinds without a value, for which ParseSaveOptions does not call this function.
    default:
        return true;
    }
}

// Ties an option's name to its kind and says whether it takes a value. An optional value counts
// only after '=': in "--dedupe 5" the 5 is read as the next option, is unknown and ends the
// parsing.
struct OptionName {
    const char* name;
    SequenceOption::Kind kind;
    enum { kNone, kRequired, kOptional } value;
};

constexpr OptionName kOptionNames[] = {
    {"--frames", SequenceOption::kFrames, OptionName::kRequired},
    {"--reverse", SequenceOption::kReverse, OptionName::kNone},
    {"--yoyo", SequenceOption::kYoyo, OptionName::kNone},
    {"--speed", SequenceOption::kSpeed, OptionName::kRequired},
    {"--delay", SequenceOption::kDelay, OptionName::kRequired},
    {"--dedupe", SequenceOption::kDedupe, OptionName::kOptional},
    {"--resize", SequenceOption::kResize, OptionName::kRequired},
    {"--crop", SequenceOption::kCrop, OptionName::kRequired},
    {"--rotate", SequenceOption::kRotate, OptionName::kRequired},
    {"--flip", SequenceOption::kFlip, OptionName::kRequired},
};

// Collects the frames in a vector, so that they can be counted and picked by position. It holds
// pointers to the document's blocks, not copies.
std::vector<ImageBlock*> AllImages(GifDocument& doc) {
    std::vector<ImageBlock*> images;
    for (ImageBlock* image : Images(doc)) {
        images.push_back(image);
    }
    return images;
}

int Refuse(const SequenceOption& option, const std::string& why) {
    std::fprintf(stderr, "kvgif: %s: %s\n", option.text.c_str(), why.c_str());
    return 1;
}

// The edit one option asks for, on doc.
ErrorCode Apply(ChangeStep& step, const SequenceOption& option, std::string& why) {
    GifDocument& doc = step.document();
    switch (option.kind) {
    case SequenceOption::kFrames: {
        std::vector<ImageBlock*> images = AllImages(doc);
        // ParseFrames made sure that first is not above last, so this one test covers both. "2-4"
        // then keeps positions 1 to 3, since the end iterator is exclusive.
        if (option.last > images.size()) {
            why = "the animation has " + std::to_string(images.size()) + " frames";
            return kErrFrameChoice;
        }
        return EditKeepFrames(step, std::vector<ImageBlock*>(images.begin() + (option.first - 1),
                                                             images.begin() + option.last));
    }
    case SequenceOption::kReverse:
        return EditReverseFrames(step, {});
    case SequenceOption::kYoyo:
        return EditYoyoFrames(step, {});
    case SequenceOption::kSpeed:
        return EditSpeedFrames(step, {}, option.factor);
    case SequenceOption::kDelay:
        return EditSetFrameDelays(step, {}, option.delay);
    case SequenceOption::kDedupe:
        return EditRemoveDuplicateFrames(step, {}, option.tolerance);
    case SequenceOption::kResize: {
        uint32_t width = option.width;
        uint32_t height = option.height;
        if (option.percent > 0) {
            const double w = std::round(doc.canvasWidth * option.percent / 100);
            const double h = std::round(doc.canvasHeight * option.percent / 100);
            // Tested while still double, because converting a value too large for uint32_t is
            // undefined. Halves round up: 75 pixels at 50 percent give 38.
            if (w > kMaxSide || h > kMaxSide) {
                why = "the animation would be wider or taller than 65535";
                return kErrAnimationSize;
            }
            // A small percentage may round a side to 0, as 10 pixels at 1 percent do; such a side
            // becomes 1 pixel.
            width = std::max(1u, uint32_t(w));
            height = std::max(1u, uint32_t(h));
        }
        return EditResizeAnimation(step, width, height, option.filter);
    }
    case SequenceOption::kCrop: {
        PixelRect box{};
        if (option.content) {
            box = AnimationContentBox(doc);
            if (box.empty()) {
                why = "every frame is transparent";
                return kErrCropBox;
            }
        } else {
            // This test also keeps the subtraction below from going under zero.
            if (uint64_t(option.left) + option.width > doc.canvasWidth ||
                uint64_t(option.top) + option.height > doc.canvasHeight) {
                why = "the box reaches beyond the " + std::to_string(doc.canvasWidth) + " x " +
                      std::to_string(doc.canvasHeight) + " screen";
                return kErrCropBox;
            }
            // The option counts from the top edge, but the box wants the distance from the bottom
            // edge. On a canvas 100 high, top 10 and height 30 give 100 - 10 - 30 = 60.
            box = {int32_t(option.left), int32_t(doc.canvasHeight - option.top - option.height),
                   int32_t(option.width), int32_t(option.height)};
        }
        return EditCropAnimation(step, box);
    }
    case SequenceOption::kRotate:
        return EditRotateAnimation(step, option.quarterTurns);
    case SequenceOption::kFlip:
        return EditFlipAnimation(step, option.horizontal);
    }
    return kErrNone;
}

} // namespace

// Expects a list that ends in a null pointer. On false, an empty message asks the caller for the
// usage line, and any other message is printed as it is. The two shared readers get each word
// first and may move argument on to its value; the loop then steps past it.
bool ParseSaveOptions(char** arguments, SaveOptions& options, std::string& message) {
    for (char** argument = arguments; *argument != nullptr; ++argument) {
        const std::string text = *argument;
        if (text == "--exact") {
            options.exact = true;
            continue;
        }
        if (const OptionRead read = ReadOptimiseOption(argument, options.optimise, message);
            read != OptionRead::kNotOurs) {
            if (read == OptionRead::kBad) {
                return false;
            }
            continue;
        }
        if (const OptionRead read = ReadVideoOption(argument, options.video, message);
            read != OptionRead::kNotOurs) {
            if (read == OptionRead::kBad) {
                return false;
            }
            continue;
        }
        const size_t equals = text.find('=');
        const std::string name = text.substr(0, equals);
        const OptionName* known = nullptr;
        for (const OptionName& option : kOptionNames) {
            if (name == option.name) {
                known = &option;
            }
        }
        // An option without a value refuses one: "--reverse=1" ends in the usage line just like an
        // unknown name.
        if (known == nullptr ||
            (known->value == OptionName::kNone && equals != std::string::npos)) {
            message.clear();
            return false;
        }
        SequenceOption option;
        option.kind = known->kind;
        option.text = text;
        std::string value;
        if (equals != std::string::npos) {
            value = text.substr(equals + 1);
        } else if (known->value == OptionName::kRequired) {
            if (argument[1] == nullptr) {
                message.clear();
                return false;
            }
            // The next word is taken whatever it looks like, so "--speed --reverse" fails as a bad
            // factor. It is added to option.text because later messages quote the option as typed.
            value = *++argument;
            option.text += " " + value;
        }
        // A bare --dedupe skips the parsing and keeps the default tolerance, while "--dedupe=" is
        // parsed and refused as empty.
        if (known->value != OptionName::kNone &&
            (equals != std::string::npos || known->value == OptionName::kRequired)) {
            std::string why;
            if (!ParseValue(value, option, why)) {
                message = option.text + ": " + why;
                return false;
            }
        }
        // Operations are added, not merged, so a repeated option runs again at its own place in
        // the order.
        options.operations.push_back(option);
    }
    return true;
}

int ApplySequenceOptions(GifDocument& doc, const std::vector<SequenceOption>& operations) {
    // No undo: a history that keeps nothing, so no edit holds copies.
    ChangeHistory history(0);
    for (const SequenceOption& option : operations) {
        // Each option gets its own step, which ends before the next begins, so an edit works on
        // the result of those before it. When one fails, the earlier edits stay in doc; RunSave
        // then stops without writing.
        ChangeStep step(history, doc);
        std::string why;
        const ErrorCode result = Apply(step, option, why);
        if (result != kErrNone) {
            // The text from Apply is preferred because it can name the actual frame count or
            // canvas size; the general description of the code fills in when there is none.
            return Refuse(option, why.empty() ? DescribeError(result) : why);
        }
    }
    return 0;
}

} // namespace kv::kvgif
