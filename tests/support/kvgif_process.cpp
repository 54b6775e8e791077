#include "kvgif_process.h"

#include "shell_command.h"
#include "temp_folder.h"

#include <fstream>
#include <iterator>

namespace kv::test {

KvgifRun RunKvgif(const std::vector<std::string>& arguments) {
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

} // namespace kv::test
