#include "colour.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kv {

namespace {

// Entries 1..255 (the transparent entry 0 never takes part) by descending key.
void OrderEntriesByKey(const GifDocument* doc, int* entries) {
    SortColoursByKey(doc->globalColours + 1, entries, 255);
    for (int i = 0; i < 255; ++i)
        entries[i] += 1;
}

// How many colours of entries 1..255 GroupByCount leaves in use with
// minimumCount: every finished run, and the unfinished last one when it
// holds a pixel.
int GroupsWith(const GifDocument* doc, const int* entries, uint64_t minimumCount) {
    uint64_t sum = 0;
    int groups = 0;
    for (int position = 0; position < 255; ++position) {
        sum += doc->globalHistogram[entries[position]];
        if (sum > minimumCount) {
            ++groups;
            sum = 0;
        }
    }
    return groups + (sum > 0 ? 1 : 0);
}

bool WithinTolerance(Rgb leader, Rgb member, uint8_t redMask, uint8_t greenMask, uint8_t blueMask) {
    return (std::abs(leader.red - member.red) & redMask) == 0 &&
           (std::abs(leader.green - member.green) & greenMask) == 0 &&
           (std::abs(leader.blue - member.blue) & blueMask) == 0;
}

} // namespace

void GroupByTolerance(GifDocument* doc, uint8_t redMask, uint8_t greenMask, uint8_t blueMask) {
    // Groups are formed on the current pixels; unused entries map to
    // themselves so that pixels the counts do not see (outside a frame's
    // rectangle) never pick up an older mapping.
    RecountColours(doc);
    for (uint32_t i = 0; i < 256; ++i)
        doc->remapTable[i] = i;
    int entries[255];
    OrderEntriesByKey(doc, entries);
    int position = 0;
    while (position < 255) {
        const int leader = entries[position++];
        if (doc->globalHistogram[leader] == 0)
            continue;
        const Rgb leaderColour = doc->globalColours[leader];
        for (; position < 255; ++position) {
            const int member = entries[position];
            if (!WithinTolerance(leaderColour, doc->globalColours[member], redMask, greenMask,
                                 blueMask))
                break;
            if (doc->globalHistogram[member] != 0)
                doc->remapTable[member] = uint32_t(leader);
        }
    }
    doc->remapTable[0] = 0;
}

void ReduceByTolerance(GifDocument* doc, uint8_t redMask, uint8_t greenMask, uint8_t blueMask) {
    GroupByTolerance(doc, redMask, greenMask, blueMask);
    ApplyRemap(doc, doc->remapTable);
    doc->coloursStale = 1;
}

void GroupByCount(GifDocument* doc, uint32_t minimumCount) {
    RecountColours(doc);
    int entries[255];
    OrderEntriesByKey(doc, entries);
    uint64_t sum = 0;
    int groupStart = 0;
    for (int position = 0; position < 255; ++position) {
        sum += doc->globalHistogram[entries[position]];
        if (sum > minimumCount) {
            for (int member = groupStart; member <= position; ++member)
                doc->remapTable[entries[member]] = uint32_t(entries[groupStart]);
            sum = 0;
            groupStart = position + 1;
        }
    }
    for (int member = groupStart; member < 255; ++member) {
        const int entry = entries[member];
        doc->remapTable[entry] =
            uint32_t(doc->globalHistogram[entry] != 0 ? entries[groupStart] : entry);
    }
    doc->remapTable[0] = 0;
}

void ReduceByCount(GifDocument* doc, uint32_t minimumCount) {
    GroupByCount(doc, minimumCount);
    ApplyRemap(doc, doc->remapTable);
    doc->coloursStale = 1;
}

int UsedColourCount(GifDocument* doc) {
    RecountColours(doc);
    int used = 0;
    for (int entry = 1; entry < 256; ++entry)
        used += doc->globalHistogram[entry] != 0 ? 1 : 0;
    return used;
}

uint32_t MinimumCountForColours(GifDocument* doc, int colours) {
    RecountColours(doc);
    int entries[255];
    OrderEntriesByKey(doc, entries);
    uint64_t total = 0;
    for (int entry = 1; entry < 256; ++entry)
        total += doc->globalHistogram[entry];
    // Longer runs make fewer groups: search the smallest count that is enough.
    uint64_t low = 0;
    uint64_t high = std::min<uint64_t>(total, UINT32_MAX);
    const int wanted = std::max(colours, 1);
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (GroupsWith(doc, entries, middle) <= wanted)
            high = middle;
        else
            low = middle + 1;
    }
    return uint32_t(low);
}

} // namespace kv
