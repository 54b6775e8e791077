#include "colour.h"
#include "frame_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv {

void CountImageRectangle(const ImageBlock* image, uint32_t* histogram) {
    const FrameReader frame = ReadFrame(*image);
    if (!frame.Present())
        return;
    const uint32_t left = GetU16(image->descriptor + 1);
    const uint32_t top = GetU16(image->descriptor + 3);
    const uint32_t width = GetU16(image->descriptor + 5);
    const uint32_t height = GetU16(image->descriptor + 7);
    if (left >= image->bufferWidth || top >= image->bufferHeight)
        return;
    const uint32_t columns = std::min(width, image->bufferWidth - left);
    const uint32_t lines = std::min(height, image->bufferHeight - top);
    // Four counters per colour, so that runs of one colour do not wait on
    // the same counter pixel after pixel.
    uint32_t lanes[3][256] = {};
    for (uint32_t line = 0; line < lines; ++line) {
        // Line 0 of the rectangle is its top line; buffer rows run bottom-up.
        const uint32_t row = image->bufferHeight - 1 - top - line;
        const uint8_t* pixel = frame.Pixels() + size_t(row) * image->bufferWidth + left;
        uint32_t column = 0;
        for (; column + 4 <= columns; column += 4) {
            ++histogram[pixel[column]];
            ++lanes[0][pixel[column + 1]];
            ++lanes[1][pixel[column + 2]];
            ++lanes[2][pixel[column + 3]];
        }
        for (; column < columns; ++column)
            ++histogram[pixel[column]];
    }
    for (int colour = 0; colour < 256; ++colour)
        histogram[colour] += lanes[0][colour] + lanes[1][colour] + lanes[2][colour];
}

void RecountColours(GifDocument* doc) {
    if (doc->coloursStale == 0)
        return;
    doc->coloursStale = 0;
    std::memset(doc->globalHistogram, 0, sizeof doc->globalHistogram);
    for (ImageBlock* image : Images(*doc)) {
        if (image->localColours) {
            std::memset(image->localHistogram, 0, 256 * sizeof(uint32_t));
            CountImageRectangle(image, image->localHistogram);
        } else {
            CountImageRectangle(image, doc->globalHistogram);
        }
    }
}

void ApplyRemap(GifDocument* doc, const uint32_t* table) {
    uint8_t lowBytes[256];
    bool identity = true;
    for (int i = 0; i < 256; ++i) {
        lowBytes[i] = uint8_t(table[i]);
        identity = identity && lowBytes[i] == i;
    }
    if (identity)
        return;
    for (ImageBlock* image : Images(*doc)) {
        const FrameWriter frame = WriteFrame(*image);
        if (!frame.Present())
            continue;
        uint8_t* pixels = frame.Pixels();
        const size_t size = frame.Size();
        for (size_t i = 0; i < size; ++i)
            pixels[i] = lowBytes[pixels[i]];
    }
}

void RecomputeColourKeys(GifDocument* doc) {
    for (int i = 0; i < 256; ++i)
        doc->colourKeys[i] = ColourKey(doc->globalColours[i]);
}

void UpdateContrastIndex(GifDocument* doc) {
    for (int i = 0; i < 256; ++i) {
        const int64_t target = int64_t(0xFFFFFF) - doc->colourKeys[i];
        int chosen = doc->contrastIndex[i];
        int64_t best = std::llabs(target - doc->colourKeys[chosen]);
        for (int j = 0; j < 256 && best != 0; ++j) {
            const int64_t difference = std::llabs(target - doc->colourKeys[j]);
            if (difference < best) {
                best = difference;
                chosen = j;
            }
        }
        doc->contrastIndex[i] = uint8_t(chosen);
    }
}

} // namespace kv
