#pragma once
// Reordering the global palette by use before writing.

#include "gif_document.h"

namespace kv {

// Orders global entries 1..255 by descending pixel count (inside each
// frame's descriptor rectangle), renumbers every pixel, and sets
// globalColourBits and the screen flags to the smallest table that holds
// every used entry (screen flags 0, no table, when no entry is used).
void CompactPalette(GifDocument* doc);

// The same, right after PrepareFrames, when each frame equals the one before
// it outside its rectangle: only the rectangles are renumbered pixel by
// pixel, the rest of each frame is copied from the frame before, already
// renumbered. The pixels end as CompactPalette leaves them.
void CompactPreparedPalette(GifDocument* doc);

} // namespace kv
