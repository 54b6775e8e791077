#pragma once
// Turning the selected rectangle of one or more frames about a pivot by the
// angle of the rotation handle. Every source pixel goes to exactly one
// destination cell and no two to the same cell, so the region keeps its
// pixel count; the cells filled are those lying deepest inside the rotated
// outline.

#include "document_slot.h"
#include "gif_document.h"

#include <cstdint>

namespace kv {

struct SortEntry {
    double key;
    int32_t first;
    int32_t second;
};

// Orders entries by descending key exactly as an insertion sort that finds
// each entry's place by narrowing an interval would, including where entries
// with equal keys end up, but in O(n log n).
void SortByKeyDescending(SortEntry* entries, int count);

// Destination offsets, relative to the centre of the rotated rectangle, of
// every source pixel of a width × height rectangle turned by the direction of
// (armX, armY); tables indexed by source row × width + source column, row 0 at
// the bottom. Returns 0, or 1 when memory runs out (tables untouched).
int RotationMapping(int width, int height, int32_t armX, int32_t armY, int32_t* destX,
                    int32_t* destY);

// Empties the rectangle (x0, y0, width, height) of image to the transparent
// index and writes each saved source pixel k at (destX[k], destY[k]) unless
// destX[k] is negative.
void MoveRegionPixels(const DocumentSlot* slot, ImageBlock* image, const int32_t* destX,
                      const int32_t* destY, uint8_t* save, int32_t x0, int32_t y0, int32_t width,
                      int32_t height);

// Turns the slot's selection rectangle about the pivot in every frame of the
// slot's frame range and sets kRefreshPending. On allocation failure sets
// LastError = 1 and leaves every frame unchanged.
void RotateRegion(DocumentSlot* slot);

} // namespace kv
