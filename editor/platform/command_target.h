#pragma once
// Whatever receives menu, accelerator and button commands: one entry point.

namespace kv {

class CommandTarget {
  public:
    virtual ~CommandTarget() = default;
    virtual void command(int id) = 0;
};

} // namespace kv
