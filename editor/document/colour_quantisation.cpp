/*
 * Reduces the document to a limited number of colours by picking a new palette from pixel counts,
 * renumbering the pixels of each frame to it and only then storing it in the global table. Index 0
 * is the transparent colour throughout: it is left out of the choice and never remapped, so
 * palette entry i ends up at global index i + 1. Pixels are matched either through one lookup
 * table for the whole document or frame by frame with dithering. The derived colour data is
 * refreshed last.
 */
#include "colour_quantisation.h"

#include "colour.h"
#include "error_diffusion.h"
#include "frame_access.h"
#include "nearest_entry.h"
#include "ordered_dither.h"
#include "quantiser_handles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <libimagequant.h>
#include <memory>
#include <new>
#include <vector>

namespace kv {

namespace {

// Pixels of every frame by index, 0 included.
void CountUse(GifDocument& doc, uint64_t (&counts)[256]) {
    std::fill(std::begin(counts), std::end(counts), 0);
    for (ImageBlock* image : Images(doc)) {
        const FrameReader frame = ReadFrame(*image);
        const uint8_t* pixels = frame.Pixels();
        // Counts the whole buffer, not just the descriptor rectangle, because the renumbering
        // covers whole buffers too.
        for (size_t i = 0, size = frame.Size(); i < size; ++i) {
            ++counts[pixels[i]];
        }
    }
}

std::vector<WeightedColour> UsedColours(const GifDocument& doc, const uint64_t (&counts)[256]) {
    std::vector<WeightedColour> colours;
    // Starts at 1 so that transparent pixels, however many, have no say in the palette.
    for (int i = 1; i < 256; ++i) {
        if (counts[i] != 0) {
            colours.push_back({doc.globalColours[i], counts[i]});
        }
    }
    return colours;
}

// Floyd-Steinberg over one frame; transparent pixels stay and take no
// error. Palette entry i becomes index i + 1.
void DiffuseFrame(const GifDocument& doc, ImageBlock& image, NearestEntry& nearest,
                  const std::vector<Rgb>& palette, float strength) {
    const FrameWriter frame = WriteFrame(image);
    if (!frame.Present()) {
        return;
    }
    DiffuseErrors(
        frame.Width(), frame.Height(), nearest, palette, strength,
        [&](uint32_t x, uint32_t y, Rgb* colour) {
            // The index still refers to the old global colours, which stay in place until all
            // frames are done.
            const uint8_t index = frame.Row(y)[x];
            *colour = doc.globalColours[index];
            return index != 0;
        },
        [&](uint32_t x, uint32_t y, uint8_t entry) { frame.Row(y)[x] = uint8_t(entry + 1); });
}

void OrderFrame(const GifDocument& doc, ImageBlock& image, NearestEntry& nearest,
                const OrderedDither& pattern) {
    const FrameWriter frame = WriteFrame(image);
    // An absent frame fails the loop condition at once, so Row is not called for it.
    for (uint32_t y = 0; frame.Present() && y < frame.Height(); ++y) {
        uint8_t* row = frame.Row(y);
        for (uint32_t x = 0; x < frame.Width(); ++x) {
            if (row[x] != 0) {
                const Rgb c = doc.globalColours[row[x]];
                // One offset serves all three channels, which shifts brightness rather than hue:
                // an offset of 12 turns (100, 50, 20) into (112, 62, 32). The sums are ints, so
                // they may go below 0 or above 255.
                const int offset = pattern.Offset(x, y);
                row[x] =
                    uint8_t(nearest.Near(c.red + offset, c.green + offset, c.blue + offset) + 1);
            }
        }
    }
}

} // namespace

// Returns an empty palette for any failure the library reports, which the caller turns into an
// error. The result may hold fewer colours than limit.
std::vector<Rgb> ChoosePalette(const std::vector<WeightedColour>& colours, uint32_t limit) {
    QuantiserAttr attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), int(limit)) != LIQ_OK) {
        return {};
    }
    // Lower speeds make libimagequant work longer for a better palette.
    liq_set_speed(attr.get(), 3);
    QuantiserHistogram histogram(liq_histogram_create(attr.get()));
    std::vector<liq_histogram_entry> entries;
    entries.reserve(colours.size());
    for (const WeightedColour& c : colours) {
        // Each colour goes in as fully opaque. Its 64-bit count is capped at 2^30 so that the
        // conversion to unsigned cannot wrap.
        entries.push_back({{c.colour.red, c.colour.green, c.colour.blue, 255},
                           unsigned(std::min<uint64_t>(c.count, 1u << 30))});
    }
    if (!histogram || liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(),
                                               int(entries.size()), 0) != LIQ_OK) {
        return {};
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        return {};
    }
    QuantiserResult result(raw);
    // The palette belongs to the result object, so its colours are copied out before that goes out
    // of scope.
    const liq_palette* chosen = liq_get_palette(result.get());
    std::vector<Rgb> palette;
    for (unsigned i = 0; i < chosen->count; ++i) {
        palette.push_back(Rgb{chosen->entries[i].r, chosen->entries[i].g, chosen->entries[i].b});
    }
    return palette;
}

ErrorCode QuantiseColours(GifDocument& doc, const ColourQuantisation& settings) {
    try {
        uint64_t counts[256];
        CountUse(doc, counts);
        // One of the requested colours is spent on the transparent index: a setting of 16 leaves
        // 15 visible ones.
        const uint32_t visible =
            std::clamp(settings.colours, kMinQuantisedColours, kMaxQuantisedColours) - 1;
        const uint32_t used = uint32_t(std::count_if(std::begin(counts) + 1, std::end(counts),
                                                     [](uint64_t n) { return n != 0; }));
        // Few enough colours already: the document is left untouched, without even marking the
        // counts stale.
        if (used <= visible) {
            return kErrNone;
        }
        std::vector<Rgb> palette;
        if (visible == 1) {
            // libimagequant picks two colours at least: one is their mean.
            double sum[3] = {0, 0, 0};
            // The total cannot be 0 here, since more than one visible colour is in use. Weighting
            // by count means three pixels of red 10 and one of red 50 give a red of 20.
            double total = 0;
            for (int i = 1; i < 256; ++i) {
                sum[0] += double(counts[i]) * doc.globalColours[i].red;
                sum[1] += double(counts[i]) * doc.globalColours[i].green;
                sum[2] += double(counts[i]) * doc.globalColours[i].blue;
                total += double(counts[i]);
            }
            palette.push_back(Rgb{uint8_t(std::lround(sum[0] / total)),
                                  uint8_t(std::lround(sum[1] / total)),
                                  uint8_t(std::lround(sum[2] / total))});
        } else {
            palette = ChoosePalette(UsedColours(doc, counts), visible);
            // Nothing in the document has changed yet, so giving up here leaves it as it was.
            if (palette.empty() || palette.size() > visible) {
                return kErrMemory;
            }
        }

        NearestEntry nearest(palette);
        // A strength of 0 or less would dither nothing, so it takes the plain route: each old
        // index gets one fixed new index. If entry 4 is the nearest, the pixels become 5.
        if (settings.dithering == Dithering::kNone || settings.strength <= 0) {
            uint32_t table[256];
            table[0] = 0;
            for (int i = 1; i < 256; ++i) {
                table[i] = uint32_t(nearest.Exact(doc.globalColours[i])) + 1;
            }
            ApplyRemap(&doc, table);
        } else if (settings.dithering == Dithering::kOrdered) {
            const OrderedDither pattern(
                OrderedDither::AmplitudeFor(uint32_t(palette.size()), settings.strength));
            for (ImageBlock* image : Images(doc)) {
                OrderFrame(doc, *image, nearest, pattern);
            }
        } else {
            for (ImageBlock* image : Images(doc)) {
                DiffuseFrame(doc, *image, nearest, palette, settings.strength);
            }
        }
        // Has to wait until the pixels are renumbered, because all three routes look up the old
        // colours in this table. Entries beyond the new palette become black.
        for (size_t i = 0; i < 255; ++i) {
            doc.globalColours[i + 1] = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
        }
        doc.coloursStale = 1;
        // The keys come from the colours just stored, and the contrast index from the keys, so
        // this order matters.
        RecomputeColourKeys(&doc);
        UpdateContrastIndex(&doc);
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

} // namespace kv
