#pragma once
// One JPEG picture (baseline or progressive, grey or colour) decoded by
// libjpeg into straight 8-bit RGBA, every pixel opaque.

#include "error_codes.h"
#include "png_picture.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// Whether the bytes start as a JPEG file does (an SOI marker, then another).
bool HasJpegSignature(const uint8_t* bytes, size_t size);

// Decodes a whole JPEG file held in memory. Returns kErrNone,
// kErrSequencePicture (not JPEG, or data libjpeg refused), kErrAnimationSize
// (a side over 65535), kErrFrameBudget or kErrMemory.
ErrorCode DecodeJpegPicture(const uint8_t* bytes, size_t size, PngPicture* picture);

} // namespace kv
