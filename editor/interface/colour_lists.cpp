/*
 * Turns a GifDocument's palette use counts and remap table into lines of text. Both functions walk
 * entries 1 to 255 in index order and skip those with a count of 0, so they rely on
 * globalHistogram, and ColourMappingLines on remapTable, being filled beforehand.
 */
#include "colour_lists.h"

#include "text_format.h"

namespace kv {

std::vector<ColourRecord> ColoursInUse(const GifDocument& doc) {
    std::vector<ColourRecord> records;
    for (int index = 1; index < 256; ++index) {
        if (doc.globalHistogram[index] == 0) {
            continue;
        }
        const Rgb colour = doc.globalColours[index];
        records.push_back(ColourRecord{
            FormatText(32, "%d [%03d %03d %03d]", index, colour.red, colour.green, colour.blue),
            colour.red, colour.green, colour.blue});
    }
    // Appended even when no colour is in use, so the result holds at least this one record.
    records.push_back(ColourRecord{});
    return records;
}

std::vector<std::string> ColourMappingLines(const GifDocument& doc) {
    std::vector<std::string> lines;
    for (int from = 1; from < 256; ++from) {
        // The mask limits the target to 0 to 255; a target of 0 is still listed.
        const uint32_t to = doc.remapTable[from] & 0xFF;
        if (doc.globalHistogram[from] == 0 || to == uint32_t(from)) {
            continue;
        }
        const Rgb a = doc.globalColours[from];
        const Rgb b = doc.globalColours[to];
        lines.push_back(FormatText(64, "%3d [%3d %3d %3d] -> %3d [%3d %3d %3d]", from, a.red,
                                   a.green, a.blue, int(to), b.red, b.green, b.blue));
    }
    return lines;
}

} // namespace kv
