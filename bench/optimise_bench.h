#pragma once
// The size optimiser's figures, kvgif against gifsicle's lossy optimiser as
// whole programs: save --max-size with gifsicle -O3 --lossy=80's size as the
// target (our quality minus theirs, and our time over theirs), and our
// smallest file at their quality (its size over theirs). Quality is the mean
// PSNR of the composed frames against the input's composed frames. Also
// the editor's live estimate: how soon the optimise dialog shows a first
// size after its settings change, on the 480x270x200 input.

#include "bench_inputs.h"

#include <string>
#include <vector>

namespace kv::bench {

// Writes into outputs; false on a failure (a program that failed, or a file
// over its size target).
bool RunOptimiseBench(const std::vector<BenchInput>& inputs, const std::string& outputs);

} // namespace kv::bench
