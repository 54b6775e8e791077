#pragma once
// The reference side of each comparison, done with giflib.

#include <string>

namespace kv {
struct GifDocument;
}

namespace kv::bench {

// Decodes the whole file with DGifSlurp; returns false on failure.
bool GiflibDecode(const std::string& path);

// Encodes every frame of doc whole (full canvas, global palette, no cropping)
// into path with giflib's encoder; returns false on failure.
bool GiflibEncodeFullFrames(const GifDocument& doc, const std::string& path);

} // namespace kv::bench
