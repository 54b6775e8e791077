#include "pasted_colours.h"

#include "colour.h"
#include "error_codes.h"

#include <new>
#include <unordered_map>

namespace kv {

namespace {

// The key bits that place a colour in its 8 × 8 × 8 cube: the top three bits
// of each channel.
constexpr uint32_t kCubeBits = 0xFF8000;

int FirstUnusedEntry(const GifDocument* document) {
    for (int index = 1; index < 256; ++index) {
        if (document->globalHistogram[index] == 0)
            return index;
    }
    return -1;
}

} // namespace

ErrorCode MatchPastedColours(GifDocument* document, const Bitmap24& picture, uint8_t* out) {
    RecountColours(document);
    RecomputeColourKeys(document);
    try {
        // Pels of one colour match alike until the palette changes, so each
        // colour is searched once per palette.
        std::unordered_map<uint32_t, uint8_t> matched;
        uint32_t lastKey = UINT32_MAX; // no colour has this key: keys have 24 bits
        int lastIndex = 0;
        size_t next = 0;
        for (int32_t row = 0; row < picture.height; ++row) {
            const uint8_t* pel = picture.Pel(0, row);
            for (int32_t column = 0; column < picture.width; ++column, pel += 3) {
                const Rgb colour{pel[2], pel[1], pel[0]};
                const uint32_t key = ColourKey(colour);
                int index;
                if (key == lastKey) {
                    index = lastIndex;
                } else if (auto found = matched.find(key); found != matched.end()) {
                    index = found->second;
                } else {
                    index = 1 + NearestColour(colour, document->globalColours + 1, 255);
                    if (((key ^ document->colourKeys[index]) & kCubeBits) != 0) {
                        const int unused = FirstUnusedEntry(document);
                        if (unused > 0) {
                            document->globalColours[unused] = colour;
                            document->colourKeys[unused] = key;
                            index = unused;
                            matched.clear();
                        }
                    }
                    matched.emplace(key, uint8_t(index));
                }
                lastKey = key;
                lastIndex = index;
                out[next++] = uint8_t(index);
                document->globalHistogram[index] += 1;
            }
        }
    } catch (const std::bad_alloc&) {
        document->coloursStale = 1;
        return kErrMemory;
    }
    // The counts now include pels that are not in any frame.
    document->coloursStale = 1;
    return kErrNone;
}

ErrorCode ReadPastedBitmap(GifDocument* document, const Bitmap24& clipboard, int32_t width,
                           int32_t height, std::vector<uint8_t>& out) {
    Bitmap24 scaled;
    if (ScaleBitmap24(clipboard, width, height, scaled) != 0)
        return kErrMemory;
    try {
        out.assign(size_t(scaled.width) * size_t(scaled.height), 0);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    return MatchPastedColours(document, scaled, out.data());
}

} // namespace kv
