#pragma once
// Timing and memory measurement helpers for the benchmarks.

#include <functional>
#include <string>
#include <vector>

namespace kv::bench {

// Runs work `runs` times and returns the median wall time in milliseconds.
double MedianMilliseconds(int runs, const std::function<void()>& work);

// Runs this program again with arguments in a fresh process, which must print
// "peak <bytes>" (see OwnPeakResident), and returns that figure, or a negative
// value if the run failed. A fresh process keeps the parent's memory out of it.
long long PeakResidentOfRun(const std::vector<std::string>& arguments);

// This process's peak resident set in bytes, or a negative value.
long long OwnPeakResident();

} // namespace kv::bench
