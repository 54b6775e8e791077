#pragma once
// Video import against FFmpeg's own GIF recipe (palettegen, then paletteuse
// with that palette), whole programs on a short generated clip: our time
// over theirs for the default conversion, and, with our size set to
// theirs, our mean PSNR against the source frames minus theirs.

#include <string>

namespace kv::bench {

// Makes the clip in inputs when missing; writes into outputs. False on a
// failure (a program that failed, or a file over its size target).
bool RunVideoBench(const std::string& inputs, const std::string& outputs);

} // namespace kv::bench
