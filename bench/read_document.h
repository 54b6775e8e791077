#pragma once
// Opening a GIF with our reader for the benchmarks.

#include "gif_document.h"

#include <string>

namespace kv::bench {

// The document read from path, or none after telling the error on stderr.
DocumentPtr ReadOrReport(const std::string& path);

} // namespace kv::bench
