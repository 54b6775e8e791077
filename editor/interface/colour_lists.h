#pragma once
// The lists the colour dialogs show: the palette entries in use, and which
// entry a reduction would map to which.

#include "gif_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// A line of a colour list and the colour it stands for. Lists end with a
// record whose text is empty.
struct ColourRecord {
    std::string text;
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// Every palette entry from 1 to 255 whose use count (globalHistogram, as
// it stands) is not 0, in index order, as "index [red green blue]" with
// three-digit values; the transparent entry 0 is never listed.
std::vector<ColourRecord> ColoursInUse(const GifDocument& doc);

// The preview of a reduction after remapTable was filled: for every entry
// from 1 to 255 in use that maps to another entry, "i [r g b] -> j [r g b]"
// with numbers right-aligned in three columns.
std::vector<std::string> ColourMappingLines(const GifDocument& doc);

} // namespace kv
