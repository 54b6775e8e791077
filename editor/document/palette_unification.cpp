#include "colour.h"
#include "error_codes.h"
#include "frame_access.h"
#include "frame_cache.h"
#include "pixel_rect.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace kv {

namespace {

// A document holds at most this many colours besides the transparent one.
constexpr int kMaxColours = 255;

bool HasTransparency(const ImageBlock* image) {
    return image->hasControl && (image->control[kControlFlags] & 1);
}

// Candidate colours of all tables with their pixel counts. Counts are summed
// when colours merge, so they are kept wider than the histograms.
struct ColourList {
    std::unique_ptr<Rgb[]> colours;
    std::unique_ptr<uint64_t[]> counts;
    int size = 0;

    bool Allocate(size_t capacity) {
        colours.reset(new (std::nothrow) Rgb[capacity]);
        counts.reset(new (std::nothrow) uint64_t[capacity]);
        return colours && counts;
    }
    void Add(Rgb colour, uint64_t count) {
        colours[size] = colour;
        counts[size] = count;
        ++size;
    }
};

struct WorkArea {
    ColourList gathered;
    ColourList sorted;
    std::unique_ptr<int[]> order;

    bool Allocate(size_t capacity) {
        order.reset(new (std::nothrow) int[capacity]);
        return order && gathered.Allocate(capacity) && sorted.Allocate(capacity);
    }
};

// Notes the first transparent colour of the document and takes the
// transparent pixels out of the counts, so that they claim no palette entry.
Rgb ExcludeTransparentPixels(GifDocument* doc) {
    Rgb transparent{255, 255, 255};
    bool found = false;
    for (ImageBlock* image : Images(*doc)) {
        if (!HasTransparency(image))
            continue;
        const uint8_t t = image->control[kControlTransparentIndex];
        if (image->localColours) {
            if (!found)
                transparent = image->localColours[t];
            image->localHistogram[t] = 0;
        } else {
            if (!found)
                transparent = doc->globalColours[t];
            uint32_t own[256] = {};
            CountImageRectangle(image, own);
            doc->globalHistogram[t] -= own[t];
        }
        found = true;
    }
    return transparent;
}

void GatherUsedColours(GifDocument* doc, ColourList& gathered) {
    for (int i = 0; i < 256; ++i)
        if (doc->globalHistogram[i] != 0)
            gathered.Add(doc->globalColours[i], doc->globalHistogram[i]);
    for (const ImageBlock* image : Images(*doc)) {
        if (!image->localColours)
            continue;
        for (int j = 0; j < 256; ++j)
            if (image->localHistogram[j] != 0)
                gathered.Add(image->localColours[j], image->localHistogram[j]);
    }
}

void SortByKey(const ColourList& gathered, int* order, ColourList& sorted) {
    SortColoursByKey(gathered.colours.get(), order, gathered.size);
    sorted.size = 0;
    for (int i = 0; i < gathered.size; ++i)
        sorted.Add(gathered.colours[order[i]], gathered.counts[order[i]]);
}

// Merges colours of the key-sorted list until at most kMaxColours remain:
// rare colours and colours close to their predecessor are absorbed, with
// both thresholds rising from pass to pass.
void ReduceSortedList(ColourList& list) {
    uint64_t countThreshold = 0;
    uint64_t distanceThreshold = 0;
    uint64_t minCount = 500000;
    uint64_t minDistance = 500000;
    Rgb* colours = list.colours.get();
    uint64_t* counts = list.counts.get();
    while (list.size > kMaxColours) {
        const int size = list.size;
        int remaining = size;
        int next = 1;
        while (counts[0] <= countThreshold && remaining > kMaxColours) {
            counts[0] += counts[next];
            colours[0] = colours[next];
            ++next;
            --remaining;
        }
        int survivor = 0;
        for (; next < size && remaining > kMaxColours; ++next) {
            bool absorbed = counts[next] <= countThreshold;
            if (!absorbed) {
                const uint32_t distance = ColourDistance(colours[next], colours[survivor]);
                absorbed = distance <= distanceThreshold;
                if (!absorbed) {
                    minCount = std::min(minCount, counts[next]);
                    minDistance = std::min<uint64_t>(minDistance, distance);
                    ++survivor;
                    colours[survivor] = colours[next];
                    counts[survivor] = counts[next];
                }
            }
            if (absorbed) {
                counts[survivor] += counts[next];
                --remaining;
            }
        }
        for (; next < size; ++next) {
            ++survivor;
            colours[survivor] = colours[next];
            counts[survivor] = counts[next];
        }
        list.size = remaining;
        const uint64_t step = uint64_t(std::max(remaining - kMaxColours, 0) / 5);
        countThreshold = minCount + step;
        distanceThreshold = minDistance + step;
        minCount += 1;
        minDistance += 4;
    }
}

// Global entry (1-based) of the list colour nearest to colour; the entry
// takes that list colour.
uint32_t PlaceInGlobalTable(GifDocument* doc, Rgb colour, const ColourList& list) {
    const int k = NearestInSorted(colour, list.colours.get(), list.size);
    doc->globalColours[k + 1] = list.colours[k];
    return uint32_t(k + 1);
}

void MapGlobalTable(GifDocument* doc, const ColourList& list) {
    for (int i = 0; i < 256; ++i)
        if (doc->globalHistogram[i] != 0)
            doc->remapTable[i] =
                uint32_t(NearestInSorted(doc->globalColours[i], list.colours.get(), list.size) + 1);
    // Written only after every global colour has been looked up, since the
    // list overwrites the old table.
    for (int i = 0; i < 256; ++i)
        if (doc->globalHistogram[i] != 0)
            doc->globalColours[doc->remapTable[i]] = list.colours[doc->remapTable[i] - 1];
}

// Which pixels of an image buffer unification renumbers.
enum class PixelsToRenumber {
    kWholeBuffer,
    kRectangle, // the frames are composed next, which looks at nothing else
};

void Translate(ImageBlock* image, const uint32_t* table, PixelsToRenumber which) {
    uint8_t lowBytes[256];
    bool identity = true;
    for (int i = 0; i < 256; ++i) {
        lowBytes[i] = uint8_t(table[i]);
        identity = identity && lowBytes[i] == i;
    }
    if (identity)
        return;
    PixelRect box{0, 0, int32_t(image->bufferWidth), int32_t(image->bufferHeight)};
    if (which == PixelsToRenumber::kRectangle) {
        const uint32_t left = GetU16(image->descriptor + 1);
        const uint32_t top = GetU16(image->descriptor + 3);
        if (left >= image->bufferWidth || top >= image->bufferHeight)
            return;
        const uint32_t columns =
            std::min<uint32_t>(GetU16(image->descriptor + 5), image->bufferWidth - left);
        const uint32_t lines =
            std::min<uint32_t>(GetU16(image->descriptor + 7), image->bufferHeight - top);
        // Buffer rows run bottom-up: the rectangle's bottom line comes first.
        box = PixelRect{int32_t(left), int32_t(image->bufferHeight - top - lines), int32_t(columns),
                        int32_t(lines)};
    }
    // A frame packed as its changed rectangle is renumbered without being
    // unpacked whole.
    (void)RenumberFrameBox(*image, box, lowBytes);
}

void MoveImageToGlobalTable(GifDocument* doc, ImageBlock* image, const ColourList& list,
                            PixelsToRenumber which) {
    const uint8_t t = image->control[kControlTransparentIndex];
    if (image->localColours) {
        for (int j = 0; j < 256; ++j)
            if (image->localHistogram[j] != 0)
                image->localRemap[j] = PlaceInGlobalTable(doc, image->localColours[j], list);
        if (HasTransparency(image))
            image->localRemap[t] = 0;
        Translate(image, image->localRemap, which);
        std::free(image->localColours);
        image->localColours = nullptr;
        image->localHistogram = nullptr;
        image->localRemap = nullptr;
        image->descriptor[kDescriptorFlags] = image->interlaced ? 0x40 : 0;
    } else {
        if (HasTransparency(image)) {
            const uint32_t saved = doc->remapTable[t];
            doc->remapTable[t] = 0;
            Translate(image, doc->remapTable, which);
            doc->remapTable[t] = saved;
        } else {
            Translate(image, doc->remapTable, which);
        }
    }
    image->hasControl = 1;
    image->control[kControlFlags] |= 1;
    image->control[kControlTransparentIndex] = 0;
}

ErrorCode Unify(GifDocument* doc, PixelsToRenumber which, AssemblySteps& steps) {
    // The work area is taken first so that running out of memory leaves the
    // document exactly as it was, statistics included.
    size_t tables = 1;
    for (const ImageBlock* image : Images(*doc)) {
        if (image->localColours)
            ++tables;
    }
    WorkArea work;
    if (!work.Allocate(tables * 256)) {
        return kErrMemory;
    }

    if (!RecountColours(doc, steps)) {
        return kErrCancelled;
    }
    const Rgb transparent = ExcludeTransparentPixels(doc);
    GatherUsedColours(doc, work.gathered);
    SortByKey(work.gathered, work.order.get(), work.sorted);
    ColourList& list = work.sorted;
    ReduceSortedList(list);

    MapGlobalTable(doc, list);
    doc->globalColours[0] = transparent;
    doc->backgroundIndex = uint8_t(doc->remapTable[doc->backgroundIndex]);
    for (ImageBlock* image : Images(*doc)) {
        MoveImageToGlobalTable(doc, image, list, which);
        if (!steps.Done())
            return kErrCancelled;
    }

    RecomputeColourKeys(doc);
    UpdateContrastIndex(doc);
    doc->coloursStale = 1;
    if (which == PixelsToRenumber::kWholeBuffer)
        RecountColours(doc);
    return kErrNone;
}

} // namespace

ErrorCode UnifyPalettes(GifDocument* doc) {
    AssemblySteps none(nullptr, 0);
    return Unify(doc, PixelsToRenumber::kWholeBuffer, none);
}

ErrorCode UnifyPalettesBeforeComposition(GifDocument* doc, AssemblySteps& steps) {
    return Unify(doc, PixelsToRenumber::kRectangle, steps);
}

} // namespace kv
