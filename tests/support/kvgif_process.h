#pragma once
// Runs the built kvgif as a child process and collects what it printed and
// how it ended.

#include <string>
#include <vector>

namespace kv::test {

struct KvgifRun {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out; // standard output
    std::string err; // standard error
};

// Runs kvgif with the given arguments (not counting the program name).
KvgifRun RunKvgif(const std::vector<std::string>& arguments);

} // namespace kv::test
