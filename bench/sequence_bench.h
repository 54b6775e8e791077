#pragma once
// The sequence options' figures, kvgif against gifsicle as whole programs:
// save --resize 50% on the bench inputs, timed and scored by its closeness
// to ImageMagick's resize of the composed frames, and save --dedupe on a
// recording with repeated frames, timed and checked for the frames and the
// total time it keeps.

#include "bench_inputs.h"

#include <string>
#include <vector>

namespace kv::bench {

// Prepares the repeated recording in folder, writes into outputs; false on a
// failure (a program that failed, or a dedupe result off the expected).
bool RunSequenceBench(const std::vector<BenchInput>& inputs, const std::string& folder,
                      const std::string& outputs);

} // namespace kv::bench
