#pragma once
// The reference side of each comparison, done with giflib.

#include <string>

namespace kv {
struct GifDocument;
}

namespace kv::bench {

// Decodes the whole file with DGifSlurp; returns false on failure.
bool GiflibDecode(const std::string& path);

// DGifSlurp, then every frame composed into a canvas buffer of its own, one
// byte a pixel as our documents hold them: what any reader that hands out
// whole frames must do. Returns false on failure.
bool GiflibDecodeFrames(const std::string& path);

// Encodes, with giflib's encoder, what our writer writes for doc once it has
// saved it (doc holds the prepared rectangles, disposal methods and palette):
// the same rectangles with the same pixels, unchanged ones transparent as our
// default writer codes them. Returns false on failure.
bool GiflibEncodeSameRectangles(const GifDocument& doc, const std::string& path);

} // namespace kv::bench
