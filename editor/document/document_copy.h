#pragma once
// A whole, independent copy of a document: every block and every buffer it
// owns. The copy shares nothing with the original, so it can be written to a
// file on another thread while the original goes on changing.

#include "gif_document.h"

namespace kv {

// The copy, or none (LastError = 1) when memory runs out. The repairs the
// reader noted and the reader's decode tables are not copied.
GifDocument* CopyDocument(const GifDocument& doc);

} // namespace kv
