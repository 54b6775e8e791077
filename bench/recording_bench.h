#pragma once
// The frame store's figures on a long screen recording: kvgif save's peak
// memory and its time against gifsicle -O1, each program run once, and (in
// the windowed build) the editor's peak memory of opening it and its time of
// stepping to the next frame.

#include <string>

namespace kv::bench {

// Prepares the recording in inputs, writes into outputs; false on a failure.
bool RunRecordingBench(const std::string& inputs, const std::string& outputs);

} // namespace kv::bench
