#include "video_timing.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Timestamps come in the stream's own units: a frame meant to start at a
// tick may be a hair early or late once in seconds.
constexpr double kTimeSlack = 1e-6;

constexpr int64_t kLongestDelay = 65535;

} // namespace

VideoFramePicker::VideoFramePicker(double start, double end, double frameRate)
    : start_(std::max(start, 0.0)), end_(end > 0 ? end : HUGE_VAL),
      frameRate_(std::max(frameRate, 0.0)) {}

bool VideoFramePicker::Past(double time) const {
    return time >= end_ - kTimeSlack;
}

uint16_t VideoFramePicker::Pick(double time, double nextTime) {
    const double from = std::max(time, start_) - start_;
    const double to = std::min(nextTime, end_) - start_;
    if (to - from <= kTimeSlack) {
        return 0;
    }
    double shownEnd = to;
    if (frameRate_ > 0) {
        // The ticks from .. to falls on: the frame shows from its first tick
        // to the tick after its last.
        const double firstTick = std::ceil(from * frameRate_ - kTimeSlack);
        const double afterLastTick = std::ceil(to * frameRate_ - kTimeSlack);
        if (afterLastTick <= firstTick) {
            return 0;
        }
        shownEnd = afterLastTick / frameRate_;
    }
    const int64_t end = std::llround(shownEnd * 100);
    const int64_t delay = std::min(end - shownUntil_, kLongestDelay);
    if (delay <= 0) {
        return 0;
    }
    shownUntil_ += delay;
    return uint16_t(delay);
}

} // namespace kv
