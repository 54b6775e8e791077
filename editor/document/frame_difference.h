#pragma once
// Where two frames of one size differ. Consecutive frames of an animation
// mostly differ in a small rectangle (a screen recording's changed window, a
// sprite moving over a still background), and work done frame after frame
// can be limited to it.

#include "pixel_rect.h"

#include <cstdint>

namespace kv {

// The smallest box holding every pixel where the width x height buffers a
// and b differ, in buffer coordinates; empty when they are equal.
PixelRect DifferingBox(const uint8_t* a, const uint8_t* b, uint32_t width, uint32_t height);

// The same for buffers known to be equal outside `within` (which the frame
// store may know: FrameDifferenceBound): only that box is compared.
PixelRect DifferingBoxWithin(const uint8_t* a, const uint8_t* b, uint32_t width, uint32_t height,
                             PixelRect within);

} // namespace kv
