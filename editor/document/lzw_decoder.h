#pragma once
// Decoding of GIF LZW image data straight into a frame buffer.

#include "byte_source.h"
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

// Allocates zeroed decoder tables (free with std::free); none and
// LastError = 1 when memory runs out.
LzwDecodeTables* NewDecodeTables();

// Reads the image data that starts at the minimum code size byte and paints
// the image's descriptor rectangle over the frame buffer, leaving pixels equal
// to the transparent index untouched. Allocates doc->decodeBuffer when it is
// missing. Returns 0, or 1 (memory), 2 (read error), 103 (bad minimum code
// size), 104 (coding error); the same value goes to LastError.
int DecodeImage(ByteSource& source, GifDocument* doc, ImageBlock* image);

// The same, also telling how many pixels of the rectangle the data gave (in
// decoding order): fewer than width x height when an end code came early or
// decoding failed. Parts of the rectangle outside the frame buffer are
// decoded and dropped.
int DecodeImage(ByteSource& source, GifDocument* doc, ImageBlock* image, uint64_t* pixelsDecoded);

} // namespace kv
