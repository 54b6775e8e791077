#pragma once
// Decoding of GIF LZW image data straight into a frame buffer.

#include "byte_source.h"
#include "error_codes.h"
#include "gif_document.h"

#include <cstdint>

namespace kv {

constexpr int kLzwMaxCodes = 4096;
constexpr int kLzwStackSize = 4097;

// The decoder's work tables; one set serves every image of a file
// (GifDocument::decodeBuffer).
struct LzwDecodeTables {
    uint16_t prefix[kLzwMaxCodes];
    uint16_t suffix[kLzwMaxCodes];
    uint16_t length[kLzwMaxCodes]; // of each entry's string; 0 when not known
    uint16_t stack[kLzwStackSize];
};

// Allocates zeroed decoder tables (free with std::free); none when memory
// runs out.
LzwDecodeTables* NewDecodeTables();

// How the data of one image ended.
enum class ImageDataEnd : uint8_t {
    kEndCode,     // at the end code: after the last pixel or, as the format allows, before it
    kTerminator,  // at the block terminator without an end code, before or after the last pixel
    kExtraCodes,  // other codes followed the last pixel; they were passed over
    kBadCode,     // at a code that stands for no string; the rest was passed over
    kBadCodeSize, // the minimum code size is outside 2 to 11; the data was passed over
    kFileEnd,     // the bytes ended inside the data
};

struct ImageDataResult {
    uint64_t pixelsDecoded; // pixels of the rectangle the data gave, in decoding order
    ImageDataEnd end;
    bool fileEnded; // the bytes ended before the block terminator
};

// Reads the image data that starts at the minimum code size byte and paints
// the image's descriptor rectangle over the frame buffer, leaving pixels equal
// to the transparent index untouched; parts of the rectangle outside the
// buffer are decoded and dropped. Damaged data is decoded as far as it goes,
// and reading always goes on to the block terminator (unless the bytes end
// first), so that the next block can be read; *result tells how the data
// ended. Allocates doc->decodeBuffer when it is missing. Returns kErrNone, or
// kErrMemory when memory runs out.
ErrorCode DecodeImage(ByteSource& source, GifDocument* doc, ImageBlock* image,
                      ImageDataResult* result);

} // namespace kv
