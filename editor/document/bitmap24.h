#pragma once
// The 24-bit picture exchanged with the clipboard: rows bottom-up, each pel
// stored blue, green, red, each row padded to a multiple of 4 bytes.

#include "error_codes.h"
#include "gif_document.h"
#include "shape_box.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct Bitmap24 {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits; // height × RowSize(width) bytes

    static size_t RowSize(int32_t width) { return (3 * size_t(width) + 3) & ~size_t(3); }
    const uint8_t* Pel(int32_t column, int32_t row) const {
        return bits.data() + size_t(row) * RowSize(width) + 3 * size_t(column);
    }
    uint8_t* Pel(int32_t column, int32_t row) {
        return bits.data() + size_t(row) * RowSize(width) + 3 * size_t(column);
    }
};

// The picture of the part of the box that lies on the image, in the colours
// of the document's palette; an empty picture for an empty box. Returns kErrNone, or kErrMemory
// when memory runs out.
ErrorCode BoxToBitmap24(const GifDocument* document, const ImageBlock* image, const ShapeBox& box,
                        Bitmap24& out);

// The whole frame as a canvasWidth × canvasHeight picture.
ErrorCode FrameToBitmap24(const GifDocument* document, const ImageBlock* image, Bitmap24& out);

// The picture stretched or shrunk to width × height by taking for each pel the
// source pel nearest to its centre: no smoothing, so a picture scaled to twice
// its size shows each pel as a 2 × 2 block. Returns kErrNone, or kErrMemory when memory runs out.
ErrorCode ScaleBitmap24(const Bitmap24& source, int32_t width, int32_t height, Bitmap24& out);

} // namespace kv
