#pragma once
// Decoding a video file's picture stream, whatever container and codec
// FFmpeg's libraries read, into straight RGBA frames of a chosen size, in
// the order they show, each with the time it appears.

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// True when FFmpeg's probe takes the bytes (a file's first bytes) for a
// container or stream it can open.
bool LooksLikeVideo(const uint8_t* bytes, size_t size);

struct DecodedFrame {
    std::vector<uint8_t> rgba; // the output size, top line first
    double time = 0;           // seconds from the stream's start
    double duration = 0;       // seconds, 0 when the stream does not say
};

class VideoDecoder {
  public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file's best picture stream. Returns kErrNone, kErrOpen,
    // kErrNotVideo (nothing FFmpeg reads), kErrVideoDamaged (its headers
    // cannot be read), kErrNoPictureStream, kErrVideoCodec (no decoder) or
    // kErrMemory.
    ErrorCode Open(const char* fileName);

    uint32_t SourceWidth() const;
    uint32_t SourceHeight() const;
    // Seconds the stream lasts, 0 when not known.
    double Duration() const;
    // Frames a second the stream declares, 0 when not known.
    double FrameRate() const;

    // Frames come out at width x height (set before the first Next).
    void SetOutputSize(uint32_t width, uint32_t height);

    // The next frame into frame; false at the end of the stream or on an
    // error, told apart by Error (kErrNone at the end).
    bool Next(DecodedFrame* frame);
    ErrorCode Error() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kv
