/*
 * Sorts the palette by pixel count and carries the new numbering through everything that refers to
 * an entry: counts, keys, contrast entries, background index and finally the pixels. Both public
 * functions share these steps and differ only in how the frames are renumbered. The counts are
 * refreshed first, since the order and the table size rest on them.
 */
#include "palette_compaction.h"

#include "colour.h"
#include "descending_order.h"
#include "frame_access.h"
#include "frame_cache.h"

#include <cstring>
#include <vector>

namespace kv {

namespace {

bool IsIdentity(const uint8_t* lowBytes) {
    for (int i = 0; i < 256; ++i) {
        if (lowBytes[i] != i) {
            return false;
        }
    }
    return true;
}

// ApplyRemap for frames that equal the one before outside their rectangles.
void RemapPreparedFrames(GifDocument* doc, const uint32_t* table) {
    uint8_t lowBytes[256];
    for (int i = 0; i < 256; ++i) {
        lowBytes[i] = uint8_t(table[i]);
    }
    if (IsIdentity(lowBytes)) {
        return;
    }
    // Collected in document order, because each frame is rebuilt from the one before it.
    std::vector<ImageBlock*> frames;
    for (ImageBlock* image : Images(*doc)) {
        frames.push_back(image);
    }
    (void)RenumberPreparedFrames(frames, lowBytes);
}

// kWholeFrames: every pixel renumbered; kPreparedFrames: see CompactPreparedPalette.
enum class RemapScope { kWholeFrames, kPreparedFrames };

void Compact(GifDocument* doc, RemapScope scope) {
    RecountColours(doc);

    int order[255];
    OrderByDescending(doc->globalHistogram + 1, 255, order);

    uint32_t* table = doc->remapTable;
    Rgb colours[256];
    uint32_t histogram[256];
    uint32_t keys[256];
    table[0] = 0;
    colours[0] = doc->globalColours[0];
    histogram[0] = doc->globalHistogram[0];
    keys[0] = doc->colourKeys[0];
    for (int position = 0; position < 255; ++position) {
        // order counts from 0 at entry 1: if order[0] is 41, old entry 42 becomes entry 1. Entry 0
        // keeps its place.
        const int old = order[position] + 1;
        const int now = position + 1;
        table[old] = uint32_t(now);
        colours[now] = doc->globalColours[old];
        histogram[now] = doc->globalHistogram[old];
        keys[now] = doc->colourKeys[old];
    }
    // The contrast entries and the background index name entries, so they
    // move with them.
    uint8_t contrast[256];
    for (int old = 0; old < 256; ++old) {
        // Both sides are translated: if 7 becomes 2 and its contrast entry 9 becomes 5, then
        // contrast[2] is 5.
        contrast[table[old]] = uint8_t(table[doc->contrastIndex[old]]);
    }
    std::memcpy(doc->globalColours, colours, sizeof colours);
    std::memcpy(doc->globalHistogram, histogram, sizeof histogram);
    std::memcpy(doc->colourKeys, keys, sizeof keys);
    std::memcpy(doc->contrastIndex, contrast, sizeof contrast);
    doc->backgroundIndex = uint8_t(table[doc->backgroundIndex]);

    int highest = 255;
    // After sorting, unused entries lie at the end, so this stops at the last used one.
    while (highest > 0 && doc->globalHistogram[highest] == 0) {
        --highest;
    }
    if (highest == 0) {
        doc->screenFlags = 0;
    } else {
        int bits = 1;
        // With highest 5 this gives 3 bits, a table of 8 entries, and screen flags 0xA2.
        while ((1 << bits) <= highest) {
            ++bits;
        }
        doc->globalColourBits = bits;
        const int c = bits - 1;
        doc->screenFlags = uint8_t(0x80 | (c << 4) | c);
    }
    if (scope == RemapScope::kPreparedFrames) {
        RemapPreparedFrames(doc, table);
    } else {
        ApplyRemap(doc, table);
    }
}

} // namespace

void CompactPalette(GifDocument* doc) {
    Compact(doc, RemapScope::kWholeFrames);
}

void CompactPreparedPalette(GifDocument* doc) {
    Compact(doc, RemapScope::kPreparedFrames);
}

} // namespace kv
