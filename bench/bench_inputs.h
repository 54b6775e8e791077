#pragma once
// Generated benchmark animations: written once with giflib into a folder and
// reused by later runs, so every run measures the same bytes.

#include <string>
#include <vector>

namespace kv::bench {

struct BenchInput {
    std::string name; // short name used in the result lines
    std::string path; // GIF file on disk
    int width;
    int height;
    int frames;
};

// Writes any missing input file into folder and returns the list.
std::vector<BenchInput> PrepareInputs(const std::string& folder);

// The long screen recording of the frame store's figures (recording_bench.h),
// written into folder when missing.
BenchInput PrepareRecording(const std::string& folder);

// A recording that rests most of the time: runs of identical whole frames of
// known lengths, each frame with a delay of its own. Merging every run into
// one frame leaves expectedFrames frames lasting totalDelay all together.
struct RepeatedRecording {
    BenchInput input;
    int expectedFrames;
    int totalDelay; // hundredths of a second
};

// Writes the recording into folder when missing.
RepeatedRecording PrepareRepeatedRecording(const std::string& folder);

} // namespace kv::bench
