/*
 * Turns frames of palette indices into 24-bit pictures and resizes such pictures. FrameToBitmap24
 * is BoxToBitmap24 over the whole canvas. Output is emptied first and sized through Allocate, so
 * an early return or an allocation failure leaves an empty picture, not a half-filled one.
 */
#include "bitmap24.h"

#include "error_codes.h"
#include "frame_access.h"

#include <new>

namespace kv {

namespace {

bool Allocate(Bitmap24& picture, int64_t width, int64_t height) {
    try {
        picture.bits.assign(size_t(height) * Bitmap24::RowSize(int32_t(width)), 0);
    } catch (const std::bad_alloc&) {
        picture = Bitmap24{};
        return false;
    }
    // The dimensions are set only once bits has its full size, so that Pel's offsets stay inside
    // it.
    picture.width = int32_t(width);
    picture.height = int32_t(height);
    return true;
}

// The source pel whose span holds the centre of target pel k of count.
int32_t NearestSource(int64_t k, int64_t count, int64_t sourceCount) {
    // Doubling keeps the centre, k + 1/2, in integers. Shrinking 4 pels to 2 gives 1 * 4 / 4 = 1
    // and 3 * 4 / 4 = 3. For k below count the result stays below sourceCount.
    return int32_t(((2 * k + 1) * sourceCount) / (2 * count));
}

} // namespace

ErrorCode BoxToBitmap24(const GifDocument* document, const ImageBlock* image,
                        const ShapeBox& selection, Bitmap24& out) {
    out = Bitmap24{};
    const ShapeBox box = ClipBox(selection, document->canvasWidth, document->canvasHeight);
    const FrameReader frame = ReadFrame(image);
    if (box.Empty() || !frame.Present())
        return kErrNone;
    if (!Allocate(out, box.width, box.height))
        return kErrMemory;
    const int64_t stride = document->canvasWidth;
    for (int32_t row = 0; row < out.height; ++row) {
        // Frame and picture both run bottom-up, so row 0 comes from the box's bottom line; frame
        // rows are canvasWidth bytes apart, one byte per pel.
        const uint8_t* pixels = frame.Pixels() + (box.bottom + row) * stride + box.left;
        uint8_t* pel = out.Pel(0, row);
        for (int32_t column = 0; column < out.width; ++column, pel += 3) {
            const Rgb colour = document->globalColours[pixels[column]];
            pel[0] = colour.blue;
            pel[1] = colour.green;
            pel[2] = colour.red;
        }
    }
    return kErrNone;
}

ErrorCode FrameToBitmap24(const GifDocument* document, const ImageBlock* image, Bitmap24& out) {
    const ShapeBox whole{0, 0, document->canvasWidth, document->canvasHeight};
    return BoxToBitmap24(document, image, whole, out);
}

ErrorCode ScaleBitmap24(const Bitmap24& source, int32_t width, int32_t height, Bitmap24& out) {
    // Cleared before source is looked at, so out must not be the source itself. Sizes of zero or
    // less, or bits too short for the stated dimensions, then give an empty picture without an
    // error.
    out = Bitmap24{};
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
        source.bits.size() < size_t(source.height) * Bitmap24::RowSize(source.width))
        return kErrNone;
    std::vector<size_t> sourceOffsets;
    try {
        sourceOffsets.resize(size_t(width));
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    // The byte offsets are the same for each row, so the divisions are done once per column.
    for (int32_t column = 0; column < width; ++column)
        sourceOffsets[size_t(column)] = 3 * size_t(NearestSource(column, width, source.width));
    if (!Allocate(out, width, height))
        return kErrMemory;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* sourceLine = source.Pel(0, NearestSource(row, height, source.height));
        uint8_t* pel = out.Pel(0, row);
        for (int32_t column = 0; column < width; ++column, pel += 3) {
            const uint8_t* from = sourceLine + sourceOffsets[size_t(column)];
            pel[0] = from[0];
            pel[1] = from[1];
            pel[2] = from[2];
        }
    }
    return kErrNone;
}

} // namespace kv
