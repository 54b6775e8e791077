#include "measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace kv::bench {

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

long long PeakResidentOfRun(const std::vector<std::string>& arguments) {
    std::error_code error;
    std::string command = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error)
        return -1;
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    long long peak = -1;
    if (std::fscanf(child, "peak %lld", &peak) != 1)
        peak = -1;
    return pclose(child) == 0 ? peak : -1;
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
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

} // namespace kv::bench
