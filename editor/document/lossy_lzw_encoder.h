#pragma once
// Lossy LZW coding: a string of the code table is extended by the next pixel
// when that pixel's colour is close enough to the colour the string goes on
// with, so strings grow longer and the image codes to fewer codes. What a
// decoder shows differs from the frame by at most the level's distance on
// each pixel; level 0 codes exactly, byte for byte as EncodeImage does.

#include "error_codes.h"
#include "gif_document.h"

#include <cstdint>
#include <cstdio>

namespace kv {

// The levels run from 0 (exact) to this (coarsest), the scale of common GIF
// optimisers' lossy setting.
constexpr uint32_t kMaxLossyLevel = 200;

// The largest squared RGB distance (sum of the three squared differences) a
// pixel may be replaced with at level.
uint32_t LossyDistanceLimit(uint32_t level);

// Writes the image data of image as EncodeImage does (same arguments), the
// colours of its indices read from palette. Index 0, the transparent index,
// is neither replaced nor put in another colour's place. Returns kErrNone,
// kErrMemory or kErrWrite.
ErrorCode EncodeImageLossy(std::FILE* file, ImageBlock* image, const Rgb* palette, uint32_t level,
                           const uint8_t* rectangle = nullptr);

} // namespace kv
