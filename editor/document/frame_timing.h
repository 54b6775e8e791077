#pragma once
// The delays of a run of frames played faster or slower, keeping the total.

#include <cstdint>
#include <vector>

namespace kv {

// Every delay divided by factor (> 0), rounded to whole hundredths with the
// rounding carried from each frame to the next, so that the sum stays as
// close as whole hundredths allow to the exact sum divided by factor. No
// delay falls below minimum (the time that adds is taken back from the
// frames after, where they can spare it) or rises above 65535.
std::vector<uint16_t> ScaleDelays(const std::vector<uint16_t>& delays, double factor,
                                  uint16_t minimum);

} // namespace kv
