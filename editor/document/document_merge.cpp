/*
 * Joins two documents by rewriting the source's pixels to the target's palette, bringing both to a
 * common canvas and then relinking the blocks. The colours are recounted first, because the
 * translation tells used palette entries from free ones by their counts. The canvas fit, which can
 * fail, comes before the first block moves, so a failed merge leaves no source block in the
 * target.
 */
#include "document_merge.h"

#include "colour.h"
#include "error_codes.h"

#include <initializer_list>

namespace kv {

namespace {

// Source index -> target index. Colours missing from the target take its
// first unused entries; when none is left they map to the nearest colour.
void BuildTranslation(GifDocument* target, const GifDocument* source, uint32_t* table) {
    table[0] = 0;
    for (int i = 1; i < 256; ++i) {
        const uint32_t count = source->globalHistogram[i];
        if (count == 0) {
            table[i] = 0;
            continue;
        }
        const Rgb colour = source->globalColours[i];
        // The search skips entry 0, so its result is one short: a result of 4 means entry 5.
        int entry = 1 + NearestColour(colour, target->globalColours + 1, 255);
        const uint32_t key = ColourKey(colour);
        if (ColourKey(target->globalColours[entry]) != key) {
            for (int k = 1; k < 256; ++k) {
                if (target->globalHistogram[k] == 0) {
                    target->globalColours[k] = colour;
                    target->colourKeys[k] = key;
                    entry = k;
                    break;
                }
            }
        }
        // An exact match may sit on an unused entry; the count added below claims that too, or a
        // later colour could overwrite it.
        table[i] = uint32_t(entry);
        // A filled entry now counts as used and is not handed out again.
        target->globalHistogram[entry] += count;
    }
}

int MatchCanvases(GifDocument* target, GifDocument* source) {
    if (target->rescaleOnMerge != 0) {
        if (source->canvasWidth != target->canvasWidth ||
            source->canvasHeight != target->canvasHeight) {
            source->canvasWidth = target->canvasWidth;
            source->canvasHeight = target->canvasHeight;
            return FitFramesToCanvas(source, 1);
        }
        return 0;
    }
    // Each dimension takes the larger value, so 100 by 80 and 60 by 120 both become 100 by 120.
    const uint32_t width =
        target->canvasWidth > source->canvasWidth ? target->canvasWidth : source->canvasWidth;
    const uint32_t height =
        target->canvasHeight > source->canvasHeight ? target->canvasHeight : source->canvasHeight;
    for (GifDocument* doc : {target, source}) {
        if (doc->canvasWidth != width || doc->canvasHeight != height) {
            doc->canvasWidth = width;
            doc->canvasHeight = height;
            if (FitFramesToCanvas(doc, 0) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

ErrorCode MergeDocument(GifDocument* target, DocumentPtr owned, Block* after) {
    GifDocument* source = owned.get();
    RecountColours(target);
    RecountColours(source);
    BuildTranslation(target, source, source->remapTable);
    ApplyRemap(source, source->remapTable);

    if (MatchCanvases(target, source) != 0) {
        target->coloursStale = 1;
        return kErrMemory;
    }

    Block* block = source->first;
    while (block != nullptr) {
        // Read before InsertBlock relinks the block into the target.
        Block* next = block->next;
        InsertBlock(target, block, after);
        after = block;
        block = next;
    }
    // Source is freed on return and must no longer reach the blocks that now belong to the target.
    source->first = nullptr;
    source->last = nullptr;
    source->blockCount = 0;
    target->coloursStale = 1;
    return kErrNone;
}

} // namespace kv
