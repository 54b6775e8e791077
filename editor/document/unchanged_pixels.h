#pragma once
// Coding a frame's rectangle against what a viewer already shows under it:
// pixels equal to what the frame before left there are written as the
// transparent index 0. The animation shows the same, and screen recordings,
// whose changed rectangles are mostly unchanged pixels, code to long runs of
// one index.

#include "gif_document.h"

#include <cstdint>

namespace kv {

// Fewest unchanged pixels in a row (in the order they are coded, across line
// ends) that are written as transparent. Shorter runs keep their colours:
// scattered transparent pixels break the strings the coder has learnt, and
// on noisy frames cost more than they save.
constexpr uint32_t kMinimumTransparentRun = 16;

// Writes image's descriptor rectangle, rows top-down, into out (width x
// height bytes) as it is to be coded after `previous` (the image written
// before it, none for the first): each run of at least
// kMinimumTransparentRun pixels equal to what previous left in place becomes
// 0. Previous's disposal decides what it leaves: 0 and 1 leave the whole
// frame, 2 clears its rectangle (nothing there to match), 3 (restore) leaves
// nothing known to match. Returns false, leaving out as it was, when there is
// nothing to match at all.
bool CodeUnchangedAsTransparent(const ImageBlock& image, const ImageBlock* previous, uint8_t* out);

} // namespace kv
