/*
 * Prints the time from one phase's end to the next; Start must come first to set the activity and
 * the starting point.
 */
#include "phase_timer.h"

#include <cstdio>

namespace kv::kvgif {

namespace {

PhaseTimer* activeTimer = nullptr;

} // namespace

void PhaseTimer::Start(const char* activity) {
    activity_ = activity;
    last_ = std::chrono::steady_clock::now();
}

void PhaseTimer::PhaseEnded(const char* phase) {
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - last_).count();
    std::fprintf(stderr, "time %s %s %.3f ms\n", activity_, phase, milliseconds);
    last_ = now;
}

PhaseTimer* CommandPhases() {
    return activeTimer;
}

// The static timer outlives this call, so the pointer stays valid; calling again changes nothing.
void EnablePhaseTiming() {
    static PhaseTimer timer;
    activeTimer = &timer;
}

} // namespace kv::kvgif
