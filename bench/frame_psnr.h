#pragma once
// Picture quality of a written GIF: the mean PSNR of its composed frames
// against reference frames.

#include <string>

namespace kv::bench {

// The score of a frame equal to its reference, which has no finite PSNR.
constexpr double kPsnrCeiling = 100.0;

// The mean over frames of the PSNR of the composed frames of the GIF at path
// (as our reader composes them) against the raw reference frames; negative
// when the two differ in size or frame count.
double MeanPsnr(const std::string& path, const std::string& reference);

// Writes the composed frames of the GIF at path, as our reader composes
// them, to reference as raw 8-bit RGB frames one after another, top row
// first (transparent pixels as the colour of entry 0); false on a failure.
bool WriteComposedFrames(const std::string& path, const std::string& reference);

} // namespace kv::bench
