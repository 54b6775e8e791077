#pragma once
// Reading and writing animated WebP files through libwebp: its animation
// decoder composes the frames (disposal and blending) into whole RGBA frames,
// its animation encoder picks the rectangles and blending when writing.
// A still WebP reads as one frame.

#include "file_result.h"
#include "gif_document.h"
#include "rgba_animation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

bool HasWebpSignature(const uint8_t* bytes, size_t size);

// Decodes the file's bytes into whole frames. Fails with kErrNotWebp,
// kErrWebpData, kErrAnimationSize, kErrFrameBudget or kErrMemory.
ErrorCode DecodeWebp(const uint8_t* bytes, size_t size, RgbaAnimation* animation);

// Reads the file into a new document (rgba_animation.h), handed out only on
// success. Fails with the codes of DecodeWebp and DocumentFromRgba,
// kErrOpen and kErrRead.
FileResult ReadWebp(const char* fileName, GifDocument** document);
FileResult ReadWebpFromMemory(const uint8_t* bytes, size_t size, const char* name,
                              GifDocument** document);

struct WebpSettings {
    bool lossless = true;
    int quality = 75; // 0 to 100: lossy, the picture's quality; lossless, the effort
};

// The document's frames, delays and loop count as an animated WebP file.
// Fails with kErrNoFrames, kErrWebpSize (a side over 16383),
// kErrWebpQuality or kErrMemory.
ErrorCode EncodeWebp(const GifDocument& doc, const WebpSettings& settings,
                     std::vector<uint8_t>* file);

// EncodeWebp written to fileName, replacing it only when complete; fails
// with its codes, kErrCreate or kErrWrite.
FileResult WriteWebp(const char* fileName, const GifDocument& doc, const WebpSettings& settings);

} // namespace kv
