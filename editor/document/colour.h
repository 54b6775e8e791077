#pragma once
// Colour machinery of the document: the interleaved-bit colour key, a
// perceptual colour distance with nearest-colour searches, the colour
// statistics, the palette unification that follows every read, and the
// colour reductions offered to the user.

#include "error_codes.h"
#include "gif_document.h"
#include "read_progress.h"

#include <cstdint>

namespace kv {

// 24-bit key with the bits of red, green and blue interleaved from the most
// significant bit down (red highest). Ordering by key follows a space-filling
// curve; equal keys mean equal colours.
uint32_t ColourKey(uint8_t red, uint8_t green, uint8_t blue);
inline uint32_t ColourKey(Rgb colour) {
    return ColourKey(colour.red, colour.green, colour.blue);
}

// Key order of two colours: positive when a has the greater key, 0 when equal.
int CompareColours(Rgb a, Rgb b);

// Distance from colour a to candidate b: the interleaved channel differences;
// small differences are weighted by the brightness of b.
uint32_t ColourDistance(Rgb a, Rgb b);

// ColourDistance(a, b) whenever that is at most bound; otherwise some value
// above bound, found without building the whole difference.
uint32_t ColourDistanceBounded(Rgb a, Rgb b, uint32_t bound);

// Index of the palette entry nearest to colour; the first of equals wins.
int NearestColour(Rgb colour, const Rgb* palette, int count);

// The permutation listing colours by descending key (the shared descending
// order of descending_order.h).
void SortColoursByKey(const Rgb* colours, int* order, int count);

// Index of a near entry of list (sorted by descending key) for colour; an
// exact match is always found.
int NearestInSorted(Rgb colour, const Rgb* list, int count);

// Recounts globalHistogram and the local histograms when coloursStale is set,
// over each image's descriptor rectangle.
void RecountColours(GifDocument* doc);
// The same, telling steps of each image counted; false when they stop it
// (the counts are then left stale).
bool RecountColours(GifDocument* doc, AssemblySteps& steps);

// Adds 1 to histogram[p] for every pixel p of the image's descriptor
// rectangle (clipped to its buffer; the rectangle's top line is the highest
// buffer row).
void CountImageRectangle(const ImageBlock* image, uint32_t* histogram);

// Every pixel p of every image buffer becomes the low byte of table[p].
void ApplyRemap(GifDocument* doc, const uint32_t* table);

// colourKeys of all 256 global entries from globalColours.
void RecomputeColourKeys(GifDocument* doc);

// contrastIndex: for each entry, the entry whose key is nearest to the
// complement of its key.
void UpdateContrastIndex(GifDocument* doc);

// Folds the global and every local colour table into at most 255 colours at
// global entries 1..255 plus the transparent colour at entry 0, and renumbers
// every pixel. Returns kErrNone, or kErrMemory when memory runs out (the
// document is then unchanged).
ErrorCode UnifyPalettes(GifDocument* doc);

// The same for images just read, whose frames are composed next: only the
// pixels of each image's rectangle are renumbered (composition looks at no
// others), and the counts are left stale for composition changes them.
// Tells steps of two passes over the images (counting, renumbering); when
// they stop it, returns kErrCancelled with the document only fit to be freed.
ErrorCode UnifyPalettesBeforeComposition(GifDocument* doc, AssemblySteps& steps);

// Fills remapTable: used entries whose masked channel differences from their
// group leader are all zero map to the leader.
void GroupByTolerance(GifDocument* doc, uint8_t redMask, uint8_t greenMask, uint8_t blueMask);
void ReduceByTolerance(GifDocument* doc, uint8_t redMask, uint8_t greenMask, uint8_t blueMask);

// Fills remapTable: runs of entries in key order whose counts add up to more
// than minimumCount map to the first entry of the run.
void GroupByCount(GifDocument* doc, uint32_t minimumCount);
void ReduceByCount(GifDocument* doc, uint32_t minimumCount);

// How many of the entries 1..255 the pixels use.
int UsedColourCount(GifDocument* doc);

// The smallest minimum count with which GroupByCount leaves at most colours
// (at least 1) of the entries 1..255 in use: people ask for the number of
// colours to keep, the grouping takes a count of pixels.
uint32_t MinimumCountForColours(GifDocument* doc, int colours);

} // namespace kv
