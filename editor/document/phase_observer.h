#pragma once
// An optional listener told when each phase of reading or writing a file ends,
// for measuring them. Reading and writing without one do no extra work.

namespace kv {

class PhaseObserver {
  public:
    virtual ~PhaseObserver() = default;
    // Called once per phase as it ends; phases that fail are not reported.
    virtual void PhaseEnded(const char* phase) = 0;
};

inline void EndPhase(PhaseObserver* observer, const char* phase) {
    if (observer != nullptr) {
        observer->PhaseEnded(phase);
    }
}

} // namespace kv
