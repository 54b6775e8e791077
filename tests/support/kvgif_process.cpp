/*
 * Runs a command-line program through the shell and checks how it refuses a save. RunKvgif quotes
 * each argument, keeps standard error apart by sending it to a file, and returns it with the
 * status and standard output. RunKvgifSave puts the save arguments in front, and ExpectSaveRefused
 * tests the outcome of such a run.
 */
#include "kvgif_process.h"

#include "shell_command.h"
#include "temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kv::test {

KvgifRun RunKvgif(const std::vector<std::string>& arguments) {
    // Holds the error file, so it must stay in scope until that file has been read.
    TempFolder dir;
    std::string command = ShellQuote(std::string(KV_BIN_DIR) + "/kvgif");
    for (const std::string& argument : arguments) {
        command += " " + ShellQuote(argument);
    }
    const std::string errFile = dir.File("stderr");
    const CommandRun ran = RunShellCommand(command + " 2>" + ShellQuote(errFile));
    KvgifRun run;
    run.status = ran.status;
    run.out = ran.out;
    std::ifstream err(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

KvgifRun RunKvgifSave(const std::string& in, const std::string& out,
                      const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"save", in, out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunKvgif(arguments);
}

std::string OptionLine(const std::vector<std::string>& options) {
    std::string line;
    for (const std::string& option : options) {
        line += option + " ";
    }
    return line;
}

void ExpectSaveRefused(const std::string& in, const std::string& out,
                       const std::vector<std::string>& options, const std::string& messageStart) {
    SCOPED_TRACE(OptionLine(options));
    const KvgifRun run = RunKvgifSave(in, out, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string start =
        messageStart.empty() ? "kvgif: usage: kvgif save IN OUT" : messageStart;
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // OUT must not exist before the call, since a file left there would fail this too.
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace kv::test
