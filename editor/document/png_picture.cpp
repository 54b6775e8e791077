/*
 * Checks a PNG's signature and size, then decodes it with libpng's simplified API. The header is
 * read first, so an oversized picture is refused before its pixel buffer is allocated; the early
 * returns after that read free libpng's state.
 */
#include "png_picture.h"

#include "frame_memory_limit.h"
#include "png_chunks.h"

#include <new>
#include <png.h>

namespace kv {

ErrorCode DecodePngPicture(const uint8_t* bytes, size_t size, PngPicture* picture) {
    if (!HasPngSignature(bytes, size)) {
        return kErrNotPng;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
        png_image_free(&image);
        return kErrPngChunk;
    }
    if (image.width > 65535 || image.height > 65535) {
        png_image_free(&image);
        return kErrAnimationSize;
    }
    // Held whole as RGBA: four frames' worth of the budget.
    if (!FramesFitMemoryLimit(4, image.width, image.height)) {
        png_image_free(&image);
        return kErrFrameBudget;
    }
    // Set between the two read calls: it makes libpng convert the source to 4 bytes a pixel, and
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    try {
        picture->rgba.assign(PNG_IMAGE_SIZE(image), 0);
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return kErrMemory;
    }
    if (png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return kErrPngChunk;
    }
    picture->width = image.width;
    picture->height = image.height;
    return kErrNone;
}

} // namespace kv
