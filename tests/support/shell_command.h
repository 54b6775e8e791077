#pragma once
// Runs a command line through the shell, as the tests that start the built
// programs do, and collects its standard output and how it ended.

#include <string>

namespace kv::test {

struct CommandRun {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out; // standard output
};

// The text as one shell word, whatever quotes or spaces it holds.
std::string ShellQuote(const std::string& text);

CommandRun RunShellCommand(const std::string& command);

} // namespace kv::test
