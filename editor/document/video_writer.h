#pragma once
// Writing an animation as a video through FFmpeg's libraries: H.264
// (libx264) in MP4, or VP9 (libvpx-vp9) in WebM. Each frame keeps its own
// delay (timestamps in hundredths of a second: both containers allow any
// timing); a delay of 0 shows for a tenth of a second, as browsers show it
// in a GIF. The pictures are 4:2:0, so an odd width or height is made even
// by repeating the last column or line; transparent pixels are black.

#include "file_result.h"
#include "gif_document.h"

#include <cstdint>

namespace kv {

enum class VideoCoding : uint8_t {
    kH264Mp4,
    kVp9Webm,
};

// Writes doc's composed frames to fileName through a temporary file that
// replaces it only when complete (replacing_file.h). Fails with kErrNoFrames,
// kErrVideoEncode (no encoder, or it failed), kErrCreate, kErrWrite or
// kErrMemory.
FileResult WriteVideo(const char* fileName, GifDocument& doc, VideoCoding coding);

} // namespace kv
