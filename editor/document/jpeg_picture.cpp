#include "jpeg_picture.h"

#include "frame_memory_limit.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>

namespace kv {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decoder instead of ending the program, and
// says nothing on the standard error.
struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->back, 1);
}

void SayNothing(j_common_ptr) {}

// What the decoder hands out, filled between setjmp and the end so that a
// jump back skips no C++ object's destructor.
struct Decoding {
    jpeg_decompress_struct info;
    JumpingErrors errors;
};

// Decodes into pixels, sized by the caller from the header. libjpeg
// warns of damaged data (a file cut short, a bad Huffman code) and carries
// on with grey; a picture of an animation is refused instead. Holds no
// object with a destructor, which the jump back would skip.
bool Decode(Decoding& d, const uint8_t* bytes, size_t size, uint8_t* pixels, size_t bytesHeld) {
    d.info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = JumpBack;
    d.errors.manager.output_message = SayNothing;
    if (setjmp(d.errors.back) != 0) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    d.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d.info);
    const size_t stride = size_t(d.info.output_width) * 4;
    if (bytesHeld != stride * d.info.output_height) {
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = pixels + size_t(d.info.output_scanline) * stride;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return d.errors.manager.num_warnings == 0;
}

// The picture's size from its header alone; false when it has none.
bool ReadSize(const uint8_t* bytes, size_t size, uint32_t* width, uint32_t* height) {
    Decoding d{};
    d.info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = JumpBack;
    d.errors.manager.output_message = SayNothing;
    if (setjmp(d.errors.back) != 0) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
    const bool read = jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
    *width = d.info.image_width;
    *height = d.info.image_height;
    jpeg_destroy_decompress(&d.info);
    return read;
}

} // namespace

bool HasJpegSignature(const uint8_t* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

ErrorCode DecodeJpegPicture(const uint8_t* bytes, size_t size, PngPicture* picture) {
    uint32_t width = 0;
    uint32_t height = 0;
    if (!HasJpegSignature(bytes, size) || !ReadSize(bytes, size, &width, &height)) {
        return kErrSequencePicture;
    }
    if (width > 65535 || height > 65535) {
        return kErrAnimationSize;
    }
    // Held whole as RGBA: four frames' worth of the budget.
    if (!FramesFitMemoryLimit(4, width, height)) {
        return kErrFrameBudget;
    }
    try {
        picture->rgba.assign(size_t(width) * height * 4, 0);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    Decoding d{};
    const bool decoded = Decode(d, bytes, size, picture->rgba.data(), picture->rgba.size());
    jpeg_destroy_decompress(&d.info);
    if (!decoded) {
        picture->rgba.clear();
        return kErrSequencePicture;
    }
    picture->width = width;
    picture->height = height;
    return kErrNone;
}

} // namespace kv
