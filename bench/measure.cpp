/*
 * Runs work in this process or in child processes and reports its time or peak memory. Figures
 * come back from a rerun of this program through a pipe as word and number pairs, while other
 * commands are spawned with their output discarded and judged by exit status. Child process
 * failures come back as a negative value, an empty list or false, so callers must check before
 * using a figure.
 */
#include "measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace kv::bench {

// Needs at least one run. The middle of the sorted times is taken: index 3 of 7, or the upper of
// the two middle ones for an even count.
double MedianMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<double> FiguresOfRun(const std::vector<std::string>& arguments) {
    std::error_code error;
    // The link is resolved here because popen starts a shell, in which /proc/self/exe would name
    // the shell.
    std::string command = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error)
        return {};
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return {};
    std::vector<double> figures;
    char word[64];
    double figure = 0;
    // Reading stops at the end of the output or at the first pair that doesn't parse. The width 63
    // leaves room for the terminating null in word.
    while (std::fscanf(child, "%63s %lf", word, &figure) == 2)
        figures.push_back(figure);
    // pclose waits for the child, and a nonzero status discards the figures already read.
    return pclose(child) == 0 ? figures : std::vector<double>{};
}

long long PeakResidentOfRun(const std::vector<std::string>& arguments) {
    const std::vector<double> figures = FiguresOfRun(arguments);
    return figures.size() == 1 ? (long long)figures[0] : -1;
}

double MedianProcessMilliseconds(int runs, const std::vector<std::string>& command) {
    // The pointers refer to the strings in command, which must stay unchanged while children are
    // started. The list ends in a null pointer, as posix_spawnp expects.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    bool failed = false;
    const double median = MedianMilliseconds(runs, [&] {
        pid_t child = 0;
        int status = 0;
        // Failure is remembered across runs, so one bad run voids the median, though the remaining
        // runs still take place.
        if (posix_spawnp(&child, arguments[0], &quiet, nullptr, arguments.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed = true;
    });
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : median;
}

bool MeasureProcess(const std::vector<std::string>& command, double* milliseconds,
                    long long* peakBytes) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, whereas getrusage for children would give the
    // largest of all those waited for so far.
    const bool ran =
        posix_spawnp(&child, arguments[0], &quiet, nullptr, arguments.data(), environ) == 0 &&
        wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&quiet);
    *milliseconds = took.count();
    *peakBytes = (long long)usage.ru_maxrss * 1024; // ru_maxrss is in kilobytes
    return ran;
}

std::string OwnFolder() {
    std::error_code error;
    // If the link can't be read, the path is empty and so is the result.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

long long OwnPeakResident() {
    // VmHWM belongs to this process image alone (exec starts a new count).
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    // The figure stays -1 if no VmHWM line was found; otherwise 2048 kB becomes 2097152 bytes.
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

} // namespace kv::bench
