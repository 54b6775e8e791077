#pragma once
// Which decoded frames of a video become frames of the animation, and for
// how long each shows in hundredths of a second. Frames come in the order
// they show, each with the time it appears and the time the next one does.
// Each kept frame's delay is the difference of its rounded end and the one
// before, so rounding never adds up: the delays sum to the clip's length.
// A frame that would show for less than half a hundredth is dropped, its
// time going to the frame after.

#include <cstdint>

namespace kv {

class VideoFramePicker {
  public:
    // start and end in seconds of the source (end 0: to the last frame);
    // frameRate 0 keeps the source's frames, otherwise the animation shows
    // the frame on screen at start, start + 1 / frameRate, ...
    VideoFramePicker(double start, double end, double frameRate);

    // The delay of the frame shown from time until nextTime, or 0 when it
    // is left out (outside the range or too short to show).
    uint16_t Pick(double time, double nextTime);

    // True when no frame from time on can be kept.
    bool Past(double time) const;

  private:
    double start_;
    double end_;
    double frameRate_;
    int64_t shownUntil_ = 0; // hundredths from start, the kept frames' total
};

} // namespace kv
