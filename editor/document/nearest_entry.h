#pragma once
// The nearest palette entry (squared RGB distance) of any colour, looked up
// once for each colour at 6 bits a channel: mapping a picture to a chosen
// palette touches each of its colours once, not each pixel.

#include "gif_document.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kv {

class NearestEntry {
  public:
    // The palette (at most 256 entries) must outlive the lookup.
    explicit NearestEntry(const std::vector<Rgb>& palette)
        : palette_(palette), cache_(1u << 18, kUnknown) {}

    uint8_t Exact(Rgb c) const {
        uint32_t best = UINT32_MAX;
        uint8_t nearest = 0;
        for (size_t i = 0; i < palette_.size(); ++i) {
            const int dr = int(c.red) - palette_[i].red;
            const int dg = int(c.green) - palette_[i].green;
            const int db = int(c.blue) - palette_[i].blue;
            const uint32_t distance = uint32_t(dr * dr + dg * dg + db * db);
            if (distance < best) {
                best = distance;
                nearest = uint8_t(i);
            }
        }
        return nearest;
    }

    uint8_t Near(int red, int green, int blue) {
        red = std::clamp(red, 0, 255);
        green = std::clamp(green, 0, 255);
        blue = std::clamp(blue, 0, 255);
        const uint32_t key =
            uint32_t(red >> 2) << 12 | uint32_t(green >> 2) << 6 | uint32_t(blue >> 2);
        if (cache_[key] == kUnknown) {
            cache_[key] = Exact(Rgb{uint8_t(red | 2), uint8_t(green | 2), uint8_t(blue | 2)});
        }
        return uint8_t(cache_[key]);
    }

  private:
    static constexpr uint16_t kUnknown = 0xFFFF;
    const std::vector<Rgb>& palette_;
    std::vector<uint16_t> cache_;
};

} // namespace kv
