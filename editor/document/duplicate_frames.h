#pragma once
// Whether two frames look the same, exactly or within a tolerance.

#include "frame_access.h"
#include "gif_document.h"

namespace kv {

// How far two frames may differ and still count as the same: at most
// pixelPercent of the pixels may differ by more than colourDistance, the
// largest difference of red, green or blue (0 to 255) between their palette
// colours. A transparent pixel (index 0) matches only a transparent one.
// 0, 0 means exactly equal.
struct DuplicateTolerance {
    double pixelPercent = 0;
    int colourDistance = 0;
};

// Whether the tolerance can be met: percent 0 to 100, distance 0 to 255.
bool ToleranceValid(DuplicateTolerance tolerance);

// Whether frames a and b (whole composed pictures of the same document)
// count as the same under tolerance. Frames of different sizes never do;
// two frames without pixels do.
bool FramesMatch(const FrameReader& a, const FrameReader& b, const Rgb* palette,
                 DuplicateTolerance tolerance);

} // namespace kv
