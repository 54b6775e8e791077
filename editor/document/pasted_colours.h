#pragma once
// Turning a pasted 24-bit picture into colour indices of the document's
// palette, taking over unused palette entries for colours the palette lacks.

#include "bitmap24.h"
#include "error_codes.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

// Writes one index per pel of picture into out (width × height, rows
// bottom-up, no padding). Each pel takes the nearest of the palette colours
// 1 to 255 (the transparent index 0 is never used); when that colour lies
// outside the pel's 8 × 8 × 8 cube of the colour key (key bits 0xFF8000
// differ), the first unused entry (count 0) becomes the pel's colour instead,
// if there is one. Counts taken here mark entries used, so each entry is
// taken over once. Leaves the colour statistics stale. Returns kErrNone, or kErrMemory when memory
// runs out (the palette may then have gained entries, out is incomplete).
ErrorCode MatchPastedColours(GifDocument* document, const Bitmap24& picture, uint8_t* out);

// The clipboard picture scaled to width × height and matched to the palette:
// width × height indices in out. Returns kErrNone, or kErrMemory when memory runs out.
ErrorCode ReadPastedBitmap(GifDocument* document, const Bitmap24& clipboard, int32_t width,
                           int32_t height, std::vector<uint8_t>& out);

} // namespace kv
