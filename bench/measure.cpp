#include "measure.h"

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

namespace {

long long ChildPeak(const std::function<bool()>& work) {
    pid_t pid = fork();
    if (pid == 0) {
        // The parent reads the child's peak from wait4's rusage.
        _exit(work() ? 0 : 1);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

} // namespace

long long PeakResidentBytes(const std::function<bool()>& work) {
    long long baseline = ChildPeak([] { return true; });
    long long peak = ChildPeak(work);
    if (baseline < 0 || peak < 0)
        return -1;
    return peak - baseline;
}

} // namespace kv::bench
