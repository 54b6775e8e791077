// The sequence operations of kvgif save: options read from the command line
// in the order given, then applied to the document one after the other.
#pragma once

#include "gif_document.h"
#include "optimise_options.h"
#include "sequence_edits.h"
#include "video_options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::kvgif {

struct SequenceOption {
    enum Kind : uint8_t {
        kFrames, // keep frames first to last (from 1)
        kReverse,
        kYoyo,
        kSpeed,  // factor
        kDelay,  // delay
        kDedupe, // tolerance
        kResize, // percent, or width x height; filter
        kCrop,   // left, top, width, height from the top-left corner; or content
        kRotate, // quarterTurns
        kFlip,   // horizontal
    };
    Kind kind = kReverse;
    std::string text; // the option as given, for messages
    uint32_t first = 0, last = 0;
    double factor = 0;
    uint16_t delay = 0;
    DuplicateTolerance tolerance;
    double percent = 0; // 0: width and height given
    uint32_t width = 0, height = 0;
    ResizeFilter filter = ResizeFilter::kSmooth;
    bool content = false;
    uint32_t left = 0, top = 0;
    int quarterTurns = 0;
    bool horizontal = false;
};

// What the save command's arguments after IN OUT ask for.
struct SaveOptions {
    bool exact = false;
    std::vector<SequenceOption> operations;
    OptimiseOptions optimise;
    VideoOptions video;
};

// Reads the options; false when one is unknown or lacks its value (message
// then empty: a usage error) or has a value that is never valid (message
// says why, for "kvgif: ...").
bool ParseSaveOptions(char** arguments, SaveOptions& options, std::string& message);

// Applies the operations in order, keeping no undo records. Returns 0, or 1
// after printing one line on stderr when an operation is refused (a range
// outside the animation, a crop box outside the screen) or memory runs out.
int ApplySequenceOptions(GifDocument& doc, const std::vector<SequenceOption>& operations);

} // namespace kv::kvgif
