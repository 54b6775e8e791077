#pragma once
// Writing an animation document as a GIF file.

#include "gif_document.h"
#include "phase_observer.h"

#include <cstdio>

namespace kv {

// Prepares the frames and the palette (the changes stay in the document) and
// writes the file. The file is written beside the target first and replaces
// it only when complete, so a failed save leaves an existing file intact.
// Returns 0, or 1 (no memory for the encoder), 3 (write error), 4 (file
// cannot be created); the same value goes to LastError.
int WriteGif(const char* fileName, GifDocument* doc);

// The same, telling phases (when given) as "prepare" (frame rectangles),
// "compact" (palette), "encode" (the file written beside the target) and
// "commit" (the target replaced) end.
int WriteGif(const char* fileName, GifDocument* doc, PhaseObserver* phases);

// Writes buffer as data sub-blocks of at most 255 bytes and the terminator.
// Returns 0 or 3.
int WriteSubBlocks(std::FILE* file, const DataBuffer* buffer);

} // namespace kv
