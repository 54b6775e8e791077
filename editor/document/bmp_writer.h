#pragma once
// Export of a single frame as an uncompressed 8-bit bitmap file.

#include "file_result.h"
#include "gif_document.h"

namespace kv {

enum BmpHeaderKind {
    kBmpHeaderOs2 = 1,     // OS/2 1.x: 12-byte header, 3-byte colour entries
    kBmpHeaderWindows = 3, // Windows 3: 40-byte header, 4-byte colour entries
};

// Writes the first frame of document with the global colour table. Any
// headerKind other than kBmpHeaderOs2 writes the Windows header. Fails with
// kErrWrite or kErrCreate (the file cannot be created).
FileResult WriteBmp(const char* fileName, const GifDocument* document, int headerKind);

} // namespace kv
