#pragma once
// Images of a document counted in list order, as the canvas and the time line
// number them (from 0), and the delay a frame is shown for.

#include "gif_document.h"

#include <cstdint>

namespace kv {

// The image with index n (from 0), or none when there are fewer images.
ImageBlock* NthImage(const GifDocument* doc, int32_t n);
int32_t ImageCount(const GifDocument* doc);
// Hundredths of a second the image is shown for: its delay when it has a
// graphic control extension, else 0 (also 0 for none).
int32_t DisplayDelay(const ImageBlock* image);

} // namespace kv
