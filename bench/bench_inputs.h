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

} // namespace kv::bench
