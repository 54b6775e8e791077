/*
 * Starts a program with its standard output joined to a pipe and gathers what arrives until the
 * pipe closes. RunKaltos forks; the child sets up its output, memory limit and folder before
 * execv, while the parent reads and then waits. ScratchFolder's methods reach files in that folder
 * by name, for inputs before a run and results after it.
 */
#include "kaltos_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {

void ScratchFolder::Write(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
}

bool ScratchFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(PathOf(name));
}

std::string ScratchFolder::Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

KaltosRun RunKaltos(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                    size_t addressSpaceLimit) {
    const std::string program = std::string(KV_BIN_DIR) + "/kaltos";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (addressSpaceLimit != 0) {
            const rlimit limit{addressSpaceLimit, addressSpaceLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (chdir(folder.path().c_str()) == 0) {
            execv(program.c_str(), argv.data());
        }
        // Reached only if chdir or execv fails; _exit skips the exit handlers and buffered output
        // copied from the parent.
        _exit(127);
    }
    // Without this close the read loop would never see end of file.
    close(pipeEnds[1]);
    KaltosRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.console.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int waitStatus = 0;
    // Waiting comes after reading, as a child blocked on a full pipe could not exit.
    waitpid(child, &waitStatus, 0);
    run.exited = WIFEXITED(waitStatus);
    run.status = run.exited ? WEXITSTATUS(waitStatus) : -1;
    return run;
}

} // namespace kv::test
