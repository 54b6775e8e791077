#include "frame_timing.h"

#include <algorithm>
#include <cmath>

namespace kv {

std::vector<uint16_t> ScaleDelays(const std::vector<uint16_t>& delays, double factor,
                                  uint16_t minimum) {
    std::vector<uint16_t> scaled;
    scaled.reserve(delays.size());
    // What the delays given so far fall short of (below 0: exceed) the exact time.
    double owed = 0;
    for (const uint16_t delay : delays) {
        const double exact = delay / factor + owed;
        const double whole = std::clamp(std::round(exact), double(minimum), 65535.0);
        scaled.push_back(uint16_t(whole));
        owed = exact - whole;
    }
    return scaled;
}

} // namespace kv
