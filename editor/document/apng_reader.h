#pragma once
// Reading PNG and animated PNG (APNG) files. The chunks are walked here (the
// APNG chunks acTL, fcTL and fdAT are not libpng's); each frame's image data
// is decoded by libpng, and the frames are composed on the canvas with their
// disposal and blending into whole true-colour frames.

#include "file_result.h"
#include "gif_document.h"
#include "rgba_animation.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// Decodes the file's bytes into whole frames. A PNG without animation
// control is one frame. Fails with kErrNotPng, kErrPngChunk (a chunk
// damaged, cut short, out of sequence or outside the canvas),
// kErrAnimationSize, kErrFrameBudget or kErrMemory.
ErrorCode DecodeApng(const uint8_t* bytes, size_t size, RgbaAnimation* animation);

// Reads the file into a new document (rgba_animation.h). Fails with the
// codes of DecodeApng and DocumentFromRgba, kErrOpen and kErrRead. The
// document is handed out only on success.
FileResult ReadApng(const char* fileName, GifDocument** document);
FileResult ReadApngFromMemory(const uint8_t* bytes, size_t size, const char* name,
                              GifDocument** document);

} // namespace kv
