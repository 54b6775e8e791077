#include "kvgif_process.h"

#include "temp_folder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace kv::test {

namespace {

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

KvgifRun RunKvgif(const std::vector<std::string>& arguments) {
    TempFolder dir;
    std::string command = Quote(std::string(KV_BIN_DIR) + "/kvgif");
    for (const std::string& argument : arguments) {
        command += " " + Quote(argument);
    }
    const std::string errFile = dir.File("stderr");
    KvgifRun run;
    FILE* pipe = popen((command + " 2>" + Quote(errFile)).c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

} // namespace kv::test
