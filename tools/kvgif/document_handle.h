#pragma once
// Reading the document a command works on.

#include "file_result.h"
#include "gif_document.h"

namespace kv::kvgif {

using DocumentReader = FileResult (*)(const char* fileName, GifDocument** document);

// Reads a file with reader; on failure reports it and returns none.
DocumentPtr ReadDocumentOrReport(DocumentReader reader, const char* fileName);

// Reads a GIF file; on failure reports it and returns none.
DocumentPtr ReadGifOrReport(const char* fileName);

} // namespace kv::kvgif
