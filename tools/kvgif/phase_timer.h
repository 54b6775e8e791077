#pragma once
// kvgif --time: the phases of each read and write, printed on stderr as
// "time <activity> <phase> <milliseconds> ms".

#include "phase_observer.h"

#include <chrono>

namespace kv::kvgif {

class PhaseTimer : public PhaseObserver {
  public:
    // Starts timing an activity ("read", "write"); its first phase counts
    // from here.
    void Start(const char* activity);
    void PhaseEnded(const char* phase) override;

  private:
    const char* activity_ = "";
    std::chrono::steady_clock::time_point last_;
};

// The timer of this run, or none when --time was not given.
PhaseTimer* CommandPhases();
void EnablePhaseTiming();

} // namespace kv::kvgif
