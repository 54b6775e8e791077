#pragma once
// Writing documents as PNG files: APNG (every frame) and single frames.
// Pixels are written as palette indices on the document's palette, entry 0
// transparent, so nothing is lost and a GIF read back is the same.

#include "error_codes.h"
#include "file_result.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

// The document as an APNG file: each frame after the first is the rectangle
// that changed since the one before, replacing what was there (blend
// "source", dispose "none"), with its delay and the document's loop count.
// Viewers without APNG show the first frame. Returns kErrNone, kErrNoFrames
// or kErrMemory.
ErrorCode EncodeApng(const GifDocument& doc, std::vector<uint8_t>* file);

// One frame, whole, as a plain PNG file. Returns kErrNone or kErrMemory.
ErrorCode EncodePngFrame(const GifDocument& doc, const ImageBlock& image,
                         std::vector<uint8_t>* file);

// EncodeApng written to fileName, replacing it only when complete. Fails with
// the codes of EncodeApng, kErrCreate or kErrWrite.
FileResult WriteApng(const char* fileName, const GifDocument& doc);

} // namespace kv
