/*
 * Shrinks a box to the pixels where two buffers differ, first by whole rows and then by columns.
 * The full-frame comparison is the bounded one with the whole canvas as its bound. Pixels outside
 * the bound are never read, so a difference there goes unnoticed.
 */
#include "frame_difference.h"

#include <cstring>

namespace kv {

PixelRect DifferingBox(const uint8_t* a, const uint8_t* b, uint32_t width, uint32_t height) {
    return DifferingBoxWithin(a, b, width, height,
                              PixelRect{0, 0, int32_t(width), int32_t(height)});
}

PixelRect DifferingBoxWithin(const uint8_t* a, const uint8_t* b, uint32_t width, uint32_t height,
                             PixelRect within) {
    within = ClipToCanvas(within, width, height);
    if (within.empty()) {
        return {0, 0, 0, 0};
    }
    const uint32_t first = uint32_t(within.left);
    const uint32_t last = first + uint32_t(within.width); // exclusive
    const auto rowsEqual = [&](uint32_t y) {
        const size_t offset = size_t(y) * width + first;
        return std::memcmp(a + offset, b + offset, last - first) == 0;
    };
    uint32_t low = uint32_t(within.bottom);
    const uint32_t top = low + uint32_t(within.height); // exclusive
    while (low < top && rowsEqual(low)) {
        ++low;
    }
    if (low == top) {
        return {0, 0, 0, 0};
    }
    uint32_t high = top;
    // Row low is known to differ, so the scan stops there and at least one row stays.
    while (high - 1 > low && rowsEqual(high - 1)) {
        --high;
    }
    // Columns: each row narrows the search to what the rows before left.
    uint32_t left = last;
    uint32_t right = first;
    for (uint32_t y = low; y < high; ++y) {
        const uint8_t* rowA = a + size_t(y) * width;
        const uint8_t* rowB = b + size_t(y) * width;
        uint32_t x = first;
        // Only columns outside the span found so far can widen it: with left 3 and right 6, this
        // row is read below 3 and from last down to 6.
        while (x < left && rowA[x] == rowB[x]) {
            ++x;
        }
        left = x < left ? x : left;
        uint32_t end = last;
        while (end > right && rowA[end - 1] == rowB[end - 1]) {
            --end;
        }
        right = end > right ? end : right;
    }
    return {int32_t(left), int32_t(low), int32_t(right - left), int32_t(high - low)};
}

} // namespace kv
