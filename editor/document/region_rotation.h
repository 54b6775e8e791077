#pragma once
// Turning the selected rectangle of one or more frames about a pivot by the
// angle of the rotation handle. Every source pixel goes to exactly one
// destination cell and no two to the same cell, so the region keeps its
// pixel count; the cells filled are those lying deepest inside the rotated
// outline.

#include "error_codes.h"
#include "frame_range.h"
#include "gif_document.h"
#include "pixel_rect.h"

#include <cstdint>

namespace kv {

struct SortEntry {
    double key;
    int32_t first;
    int32_t second;
};

// Orders entries by descending key in the shared descending order
// (descending_order.h), equal keys included.
void SortByKeyDescending(SortEntry* entries, int count);

// Destination offsets, relative to the centre of the rotated rectangle, of
// every source pixel of a width × height rectangle turned by the direction of
// (armX, armY); tables indexed by source row × width + source column, row 0 at
// the bottom. Returns kErrNone, or kErrMemory when memory runs out (tables
// untouched).
ErrorCode RotationMapping(int width, int height, int32_t armX, int32_t armY, int32_t* destX,
                          int32_t* destY);

// Empties the rectangle (x0, y0, width, height) of image (a frame of doc) to
// the transparent index and writes each saved source pixel k at
// (destX[k], destY[k]) unless destX[k] is negative.
void MoveRegionPixels(const GifDocument* doc, ImageBlock* image, const int32_t* destX,
                      const int32_t* destY, uint8_t* save, int32_t x0, int32_t y0, int32_t width,
                      int32_t height);

// Turns rectangle about pivot by the direction of arm in every frame of range
// (counted from currentImage): the rectangle's centre goes to pivot. Returns kErrNone (also when
// the rectangle is empty or arm is (0, 0): nothing changes), or kErrMemory when memory runs out,
// every frame unchanged.
ErrorCode RotateRegion(GifDocument* doc, ImageBlock* currentImage, uint8_t range,
                       PixelRect rectangle, PixelPoint pivot, PixelPoint arm);

} // namespace kv
