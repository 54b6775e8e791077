#include "frame_difference.h"

#include <cstring>

namespace kv {

PixelRect DifferingBox(const uint8_t* a, const uint8_t* b, uint32_t width, uint32_t height) {
    const auto rowsEqual = [&](uint32_t y) {
        return std::memcmp(a + size_t(y) * width, b + size_t(y) * width, width) == 0;
    };
    uint32_t low = 0;
    while (low < height && rowsEqual(low)) {
        ++low;
    }
    if (low == height) {
        return {0, 0, 0, 0};
    }
    uint32_t high = height;
    while (high - 1 > low && rowsEqual(high - 1)) {
        --high;
    }
    // Columns: each row narrows the search to what the rows before left.
    uint32_t left = width;
    uint32_t right = 0;
    for (uint32_t y = low; y < high; ++y) {
        const uint8_t* rowA = a + size_t(y) * width;
        const uint8_t* rowB = b + size_t(y) * width;
        uint32_t x = 0;
        while (x < left && rowA[x] == rowB[x]) {
            ++x;
        }
        left = x < left ? x : left;
        uint32_t end = width;
        while (end > right && rowA[end - 1] == rowB[end - 1]) {
            --end;
        }
        right = end > right ? end : right;
    }
    return {int32_t(left), int32_t(low), int32_t(right - left), int32_t(high - low)};
}

} // namespace kv
