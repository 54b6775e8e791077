// The video import options of kvgif save: which part of a video, at what
// frame rate and size, read from the command line and used when the input
// is a video.
#pragma once

#include "optimise_options.h"
#include "video_reader.h"

#include <string>

namespace kv::kvgif {

struct VideoOptions {
    VideoImport import;
    bool given = false; // any of --start, --end, --fps, --size
};

// Reads the option at *argument (--start SECONDS, --end SECONDS, --fps RATE,
// --size WxH|Wx|xH), with its value after '=' or in the next word.
OptionRead ReadVideoOption(char**& argument, VideoOptions& options, std::string& message);

} // namespace kv::kvgif
