#pragma once
// Timing and memory measurement helpers for the benchmarks.

#include <functional>

namespace kv::bench {

// Runs work `runs` times and returns the median wall time in milliseconds.
double MedianMilliseconds(int runs, const std::function<void()>& work);

// Runs work in a forked child and returns the child's peak resident set in
// bytes, minus the peak of a child that does nothing (the process baseline).
// Returns a negative value if the child failed.
long long PeakResidentBytes(const std::function<bool()>& work);

} // namespace kv::bench
