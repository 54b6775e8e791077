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

// Runs this program again with arguments in a fresh process, which prints
// lines of a word and a number, and returns the numbers in order; none when
// the run failed.
std::vector<double> FiguresOfRun(const std::vector<std::string>& arguments);

// Runs command (the program, found on PATH, and its arguments) `runs` times,
// each in a fresh process with its output thrown away, and returns the median
// wall time in milliseconds from start to exit, or a negative value when a
// run could not start or failed.
double MedianProcessMilliseconds(int runs, const std::vector<std::string>& command);

// Runs command once, its output thrown away; false when it could not start
// or failed. Gives its wall time and its peak resident set (bytes).
bool MeasureProcess(const std::vector<std::string>& command, double* milliseconds,
                    long long* peakBytes);

// The folder this program was started from (where its companions are built).
std::string OwnFolder();

// This process's peak resident set in bytes, or a negative value.
long long OwnPeakResident();

} // namespace kv::bench
