#pragma once
// Reading an input picture of any kind kvgif accepts.

#include "document_handle.h"

namespace kv::kvgif {

// Reads a BMP file or bitmap array when the name ends in ".bmp" (any case),
// a GIF file otherwise; on failure reports it and returns none.
DocumentPtr ReadImageFileOrReport(const char* fileName);

} // namespace kv::kvgif
