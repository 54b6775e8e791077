#pragma once
// A scroll bar that, like the window system's, does not move by itself: it
// reports scroll commands to its owner, which then sets the position.

#include "notification_target.h"

#include <QScrollBar>

namespace kv {

class ScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);
    void setTarget(NotificationTarget* target, int id);

    // Position and range (SBM_SETSCROLLBAR).
    void setScrollBar(int position, int first, int last);
    // Thumb proportion: visible of total (SBM_SETTHUMBSIZE).
    void setThumbSize(int visible, int total);

  private:
    void onAction(int action);
    void send(int scrollCommand, int position);

    NotificationTarget* target_ = nullptr;
    int id_ = -1;
};

} // namespace kv
