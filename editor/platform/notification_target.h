#pragma once
// The owner of controls: receives push-button commands, control notifications
// and scroll-bar commands, like a window procedure receives WM_COMMAND,
// WM_CONTROL and WM_HSCROLL/WM_VSCROLL.

#include "command_target.h"

namespace kv {

class NotificationTarget : public CommandTarget {
  public:
    // A control with this id reports notification (kv::notify).
    virtual void control(int id, int notification) = 0;
    // A scroll bar with this id sends a kv::scroll command; position is the
    // slider position for the slider commands, else the current position.
    virtual void scroll(int scrollBarId, bool vertical, int scrollCommand, int position) = 0;
};

} // namespace kv
