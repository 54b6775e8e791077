/*
 * Copies a frame's rectangle from its bottom-up canvas buffer into a tight top-down one and blanks
 * the long runs that match the previous frame's buffer. The checks come first, so out is touched
 * only once matching is possible. A run is blanked when it ends, as its length is not known
 * before.
 */
#include "unchanged_pixels.h"

#include "frame_access.h"

#include <cstring>

namespace kv {

bool CodeUnchangedAsTransparent(const ImageBlock& image, const ImageBlock* previous, uint8_t* out) {
    const FrameReader frame = ReadFrame(image);
    const FrameReader before = ReadFrame(previous);
    if (!before.Present() || !frame.Present() || previous->bufferWidth != image.bufferWidth ||
        previous->bufferHeight != image.bufferHeight) {
        return false;
    }
    // The disposal method sits in bits 2 to 4: a stored 8 gives 2.
    const uint8_t method = (previous->disposal >> 2) & 7;
    if (method > 2) {
        return false;
    }
    // The rectangle previous's disposal clears, right and bottom exclusive.
    uint32_t clearedLeft = 0;
    uint32_t clearedTop = 0;
    // A right and bottom of 0 make an empty rectangle, so under the other methods no pixel counts
    // as cleared.
    uint32_t clearedRight = 0;
    uint32_t clearedBottom = 0;
    if (method == 2) {
        clearedLeft = GetU16(previous->descriptor + 1);
        clearedTop = GetU16(previous->descriptor + 3);
        clearedRight = clearedLeft + GetU16(previous->descriptor + 5);
        clearedBottom = clearedTop + GetU16(previous->descriptor + 7);
    }

    const uint32_t left = GetU16(image.descriptor + 1);
    const uint32_t top = GetU16(image.descriptor + 3);
    const uint32_t width = GetU16(image.descriptor + 5);
    const uint32_t height = GetU16(image.descriptor + 7);
    size_t runStart = 0;
    size_t runLength = 0;
    auto endRun = [&] {
        if (runLength >= kMinimumTransparentRun) {
            std::memset(out + runStart, 0, runLength);
        }
        runLength = 0;
    };
    for (uint32_t line = 0; line < height; ++line) {
        const uint32_t y = top + line;
        // Buffer rows run bottom-up: in a buffer 10 high, y 2 is row 7.
        const size_t offset = size_t(image.bufferHeight - 1 - y) * image.bufferWidth + left;
        const uint8_t* pixel = frame.Pixels() + offset;
        const uint8_t* shown = before.Pixels() + offset;
        uint8_t* coded = out + size_t(line) * width;
        std::memcpy(coded, pixel, width);
        const bool clearedLine = y >= clearedTop && y < clearedBottom;
        for (uint32_t x = 0; x < width; ++x) {
            const bool cleared = clearedLine && left + x >= clearedLeft && left + x < clearedRight;
            if (pixel[x] == shown[x] && !cleared) {
                // A line's end does not end the run, since lines touch in out: 8 matches closing
                // one line and 8 opening the next make 16 and are blanked.
                if (runLength == 0) {
                    runStart = size_t(coded + x - out);
                }
                ++runLength;
            } else if (runLength > 0) {
                endRun();
            }
        }
    }
    // A run that reaches the last pixel has no mismatch after it to end it.
    endRun();
    return true;
}

} // namespace kv
