#pragma once
// Reading GIF files (GIF87a and GIF89a) into an animation document.

#include "byte_source.h"
#include "file_result.h"
#include "gif_document.h"
#include "phase_observer.h"
#include "read_progress.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// Reads the file into a new document, composing every frame whole on the
// canvas and bringing all frames onto the global palette. A damaged file is
// read as far as its data goes and succeeds with the repairs listed in
// doc->repairs (the opener tells the user). Fails with kErrMemory, kErrOpen,
// kErrNotGif, and for a damaged file of which nothing at all could be read
// kErrRead (read error or unexpected end), kErrLzwCodeSize or kErrLzwData.
// The document is handed out whenever it could be created, also after an
// error; a document read with an error is only fit to be freed.
FileResult ReadGif(const char* fileName, GifDocument** document);

// The same, telling phases (when given) as "open" (header read), "decode"
// (every block read), "unify" (palettes) and "compose" (frames) end.
FileResult ReadGif(const char* fileName, GifDocument** document, PhaseObserver* phases);

// The same, telling progress (when given) how far the read has come; a
// progress that answers false stops the read with kErrCancelled.
FileResult ReadGif(const char* fileName, GifDocument** document, PhaseObserver* phases,
                   ReadProgress* progress);

// The same from a file's bytes in memory (the clipboard, tests); name is the
// name the document and the error messages give.
FileResult ReadGifFromMemory(const uint8_t* bytes, size_t size, const char* name,
                             GifDocument** document);

// Appends data sub-blocks (up to the zero-length terminator) to buffer and
// zero-terminates the data. Returns kErrNone, kErrMemory or kErrRead.
ErrorCode ReadSubBlocks(ByteSource& source, DataBuffer* buffer);

} // namespace kv
