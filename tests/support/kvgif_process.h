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

// Runs `kvgif save IN OUT OPTIONS`.
KvgifRun RunKvgifSave(const std::string& in, const std::string& out,
                      const std::vector<std::string>& options);

// The options on one line, for a trace.
std::string OptionLine(const std::vector<std::string>& options);

// Runs `kvgif save IN OUT OPTIONS` and expects a refusal: status 1, nothing
// on standard output, one line on standard error that starts with
// messageStart (a usage line when it is empty), and no OUT.
void ExpectSaveRefused(const std::string& in, const std::string& out,
                       const std::vector<std::string>& options, const std::string& messageStart);

} // namespace kv::test
