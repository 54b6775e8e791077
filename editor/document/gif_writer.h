#pragma once
// Writing an animation document as a GIF file.

#include "error_codes.h"
#include "file_result.h"
#include "gif_document.h"
#include "phase_observer.h"

#include <cstdint>
#include <cstdio>

namespace kv {

// How the pixels inside each written rectangle are coded. Both show the same
// animation; rectangles, disposal methods and palette are the same too.
enum class GifWriteMode : uint8_t {
    // A pixel equal to what the frame before left in place there is written
    // as the transparent index, as GIF optimisers do: a recording of a
    // screen, where little changes, codes to a fraction of the size.
    kUnchangedTransparent,
    // Every pixel of the rectangle as the frame holds it.
    kExact,
};

// Prepares the frames and the palette (the changes stay in the document) and
// writes the file. The file is written beside the target first and replaces
// it only when complete, so a failed save leaves an existing file intact.
// Phases (when given) are told as "prepare" (frame rectangles), "compact"
// (palette), "encode" (the file written beside the target) and "commit" (the
// target replaced) end. A lossy level above 0 codes the pixels with lossy
// LZW coding at that level (lossy_lzw_encoder.h). Fails with kErrMemory (no memory for the
// encoder), kErrWrite or kErrCreate (the file cannot be created or replaced).
FileResult WriteGif(const char* fileName, GifDocument* doc,
                    GifWriteMode mode = GifWriteMode::kUnchangedTransparent,
                    PhaseObserver* phases = nullptr, uint32_t lossy = 0);

// Writes buffer as data sub-blocks of at most 255 bytes and the terminator.
// Returns kErrNone or kErrWrite.
ErrorCode WriteSubBlocks(std::FILE* file, const DataBuffer* buffer);

} // namespace kv
