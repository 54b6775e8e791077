#pragma once
// A document owned by a test: freed with FreeDocument when the pointer goes,
// so that a failed assertion does not leak it.

#include "gif_document.h"

#include <memory>

namespace kv::test {

struct DocumentDeleter {
    void operator()(GifDocument* doc) const { FreeDocument(doc); }
};
using DocumentPtr = std::unique_ptr<GifDocument, DocumentDeleter>;

} // namespace kv::test
