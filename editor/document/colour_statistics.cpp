/*
 * Counts how many pixels use each colour index, rewrites pixels through an index table, and
 * derives keys and contrasting entries from the global palette. The counts are cached behind
 * coloursStale: RecountColours returns at once while it is 0, so code that changes pixels has to
 * set it. ApplyRemap leaves that to its caller. UpdateContrastIndex reads colourKeys, so after a
 * palette change RecomputeColourKeys has to run first.
 */
#include "colour.h"
#include "frame_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kv {

namespace {

// Adds the counts of `lines` rows of `columns` pixels, `stride` bytes apart.
void CountPixels(const uint8_t* first, size_t stride, uint32_t columns, uint32_t lines,
                 uint32_t* histogram) {
    // Four counters per colour, so that runs of one colour do not wait on
    // the same counter pixel after pixel.
    uint32_t lanes[3][256] = {};
    for (uint32_t line = 0; line < lines; ++line) {
        const uint8_t* pixel = first + size_t(line) * stride;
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
    // The sums are added to what histogram already holds, which lets several images share one;
    // RecountColours clears it beforehand.
    for (int colour = 0; colour < 256; ++colour)
        histogram[colour] += lanes[0][colour] + lanes[1][colour] + lanes[2][colour];
}

} // namespace

void CountImageRectangle(const ImageBlock* image, uint32_t* histogram) {
    const uint32_t left = GetU16(image->descriptor + 1);
    const uint32_t top = GetU16(image->descriptor + 3);
    const uint32_t width = GetU16(image->descriptor + 5);
    const uint32_t height = GetU16(image->descriptor + 7);
    // Tested before the subtractions below, which are unsigned and would wrap to huge sizes for a
    // rectangle starting outside the buffer.
    if (left >= image->bufferWidth || top >= image->bufferHeight)
        return;
    // With a buffer 100 high, top 10 and height 30, lines is 30 and bottom becomes 60, so buffer
    // rows 60 to 89 are counted.
    const uint32_t columns = std::min(width, image->bufferWidth - left);
    const uint32_t lines = std::min(height, image->bufferHeight - top);
    if (columns == 0 || lines == 0)
        return;
    // Buffer rows run bottom-up: the rectangle's bottom line comes first.
    const uint32_t bottom = image->bufferHeight - top - lines;
    // A frame packed as its changed rectangle gives a small rectangle (a
    // frame prepared for writing) without being unpacked whole.
    thread_local std::vector<uint8_t> box;
    if (ReadPackedBox(*image,
                      PixelRect{int32_t(left), int32_t(bottom), int32_t(columns), int32_t(lines)},
                      box)) {
        CountPixels(box.data(), columns, columns, lines, histogram);
        return;
    }
    const FrameReader frame = ReadFrame(*image);
    if (!frame.Present())
        return;
    CountPixels(frame.Row(bottom) + left, image->bufferWidth, columns, lines, histogram);
}

void RecountColours(GifDocument* doc) {
    AssemblySteps none(nullptr, 0);
    RecountColours(doc, none);
}

bool RecountColours(GifDocument* doc, AssemblySteps& steps) {
    if (doc->coloursStale == 0)
        return true;
    doc->coloursStale = 0;
    std::memset(doc->globalHistogram, 0, sizeof doc->globalHistogram);
    for (ImageBlock* image : Images(*doc)) {
        // Pixels of an image with its own colours go to its own histogram, so globalHistogram
        // covers just the images that use the global palette.
        if (image->localColours) {
            std::memset(image->localHistogram, 0, 256 * sizeof(uint32_t));
            CountImageRectangle(image, image->localHistogram);
        } else {
            CountImageRectangle(image, doc->globalHistogram);
        }
        if (!steps.Done()) {
            // The counts are incomplete here; with the flag set again, the next call clears them
            // and starts over from the first image.
            doc->coloursStale = 1;
            return false;
        }
    }
    return true;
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
        // The whole buffer is mapped, also outside the rectangle that is counted. Each pixel is
        // looked up once and chains are not followed: with 3 to 5 and 5 to 7 in the table, a 3
        // ends as 5.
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
        // The search starts from the present choice and replaces it only for a strictly smaller
        // difference, so a tie keeps it. For key 100 the target is 16777115: an entry with key
        // 16777215 (100 away) beats one with key 16777000 (115 away).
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
