#pragma once
// Owning handle for a document read by a command.

#include "gif_document.h"

#include <memory>

namespace kv::kvgif {

struct DocumentFree {
    void operator()(GifDocument* doc) const { FreeDocument(doc); }
};
using DocumentHandle = std::unique_ptr<GifDocument, DocumentFree>;

// Reads a GIF file; on failure reports it and returns none.
DocumentHandle ReadGifOrReport(const char* fileName);

} // namespace kv::kvgif
