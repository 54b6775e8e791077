#pragma once
// The frame store's figures on a long screen recording: kvgif save's peak
// memory and its time against gifsicle -O1, each program run once.

#include <string>

namespace kv::bench {

// Prepares the recording in inputs, writes into outputs; false on a failure.
bool RunRecordingBench(const std::string& inputs, const std::string& outputs);

} // namespace kv::bench
