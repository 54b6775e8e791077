#pragma once
// Owning handle for a document read by a command.

#include "file_result.h"
#include "gif_document.h"

#include <memory>

namespace kv::kvgif {

struct DocumentFree {
    void operator()(GifDocument* doc) const { FreeDocument(doc); }
};
using DocumentHandle = std::unique_ptr<GifDocument, DocumentFree>;

using DocumentReader = FileResult (*)(const char* fileName, GifDocument** document);

// Reads a file with reader; on failure reports it and returns none.
DocumentHandle ReadDocumentOrReport(DocumentReader reader, const char* fileName);

// Reads a GIF file; on failure reports it and returns none.
DocumentHandle ReadGifOrReport(const char* fileName);

} // namespace kv::kvgif
