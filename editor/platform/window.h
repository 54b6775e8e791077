#pragma once
// The base of every editor window: a QWidget whose objectName() is its window
// class name, placed with bottom-left geometry, with numbered timers and the
// three entry points through which commands, control notifications and scroll
// commands reach it.

#include "notification_target.h"
#include "pm_rect.h"

#include <QWidget>
#include <map>

namespace kv {

class Window : public QWidget, public NotificationTarget {
    Q_OBJECT

  public:
    Window(const char* className, QWidget* parent);
    ~Window() override;

    // Bottom-left geometry inside the parent (the screen for a top-level window).
    virtual void setPmGeometry(const PmRect& rect);
    PmRect pmGeometry() const;
    // Sizes to 0 x 0 and hides: how the layout takes a panel away.
    void hideToZero();

    // Starts (or restarts with a new period) the timer numbered id.
    void startTimer(int id, int milliseconds);
    void stopTimer(int id);
    bool timerRunning(int id) const;
    // The period the timer was last started with; 0 when it is not running.
    int timerPeriod(int id) const;

    void command(int id) override;
    void control(int id, int notification) override;
    void scroll(int scrollBarId, bool vertical, int scrollCommand, int position) override;

  protected:
    // Called on every tick of timer id.
    virtual void timer(int id);
    void timerEvent(QTimerEvent* event) override;

  private:
    struct Timer {
        int qtId;
        int period; // ms
    };
    std::map<int, Timer> timers_; // by our id
};

// A window that keeps a pointer to its state record (not owned).
template <typename Record> class RecordWindow : public Window {
  public:
    RecordWindow(const char* className, Record* record, QWidget* parent)
        : Window(className, parent), record_(record) {}
    Record* record() const { return record_; }

  private:
    Record* record_;
};

// Geometry of the window's parent area used for the bottom-left conversion.
int ParentHeight(const QWidget* widget);

} // namespace kv
