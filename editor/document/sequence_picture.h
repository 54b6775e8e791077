#pragma once
// One picture of an image sequence, PNG, JPEG or BMP, told apart by its
// content, decoded into straight 8-bit RGBA.

#include "error_codes.h"
#include "png_picture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

// Whether a file name ends as a sequence picture's does: .png, .jpg, .jpeg
// or .bmp, in any case.
bool IsSequencePictureName(std::string_view name);

// Decodes a PNG (the still picture of an APNG), a JPEG or a BMP file (its
// first bitmap, every pixel opaque). Returns kErrNone, kErrSequencePicture
// (no such picture, or damaged), kErrAnimationSize, kErrFrameBudget or
// kErrMemory.
ErrorCode DecodeSequencePicture(const uint8_t* bytes, size_t size, PngPicture* picture);

} // namespace kv
