/*
 * Implements what windows built on it share: bottom-left placement and timers under numbers chosen
 * by the caller. Both geometry calls read ParentHeight afresh, so after the parent changes height
 * the same Qt geometry reads back as a different y. The command, control, scroll and timer
 * handlers do nothing until a subclass overrides them.
 */
#include "window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>

namespace kv {

Window::Window(const char* className, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(className));
    setMouseTracking(true); // every window hears the pointer move over it
}

Window::~Window() = default;

int ParentHeight(const QWidget* widget) {
    // A top-level window is measured against its screen even if it has a parent widget.
    if (const QWidget* parent = widget->parentWidget(); parent != nullptr && !widget->isWindow()) {
        return parent->height();
    }
    const QScreen* screen = widget->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->geometry().height() : 0;
}

void Window::setPmGeometry(const PmRect& rect) {
    setGeometry(ToQtGeometry(rect, ParentHeight(this)));
}

PmRect Window::pmGeometry() const {
    return FromQtGeometry(geometry(), ParentHeight(this));
}

void Window::hideToZero() {
    // The old geometry is not remembered; showing the window again needs a new setPmGeometry.
    setGeometry(0, 0, 0, 0);
    hide();
}

void Window::startTimer(int id, int milliseconds) {
    // Without this, overwriting the entry would leave the old Qt timer ticking with no number to
    // stop it by.
    stopTimer(id);
    const int qtId = QObject::startTimer(milliseconds);
    // If Qt cannot start a timer it returns 0, and id then counts as not running.
    if (qtId != 0) {
        timers_[id] = Timer{qtId, milliseconds};
    }
}

void Window::stopTimer(int id) {
    if (auto found = timers_.find(id); found != timers_.end()) {
        killTimer(found->second.qtId);
        timers_.erase(found);
    }
}

bool Window::timerRunning(int id) const {
    return timers_.contains(id);
}

int Window::timerPeriod(int id) const {
    const auto found = timers_.find(id);
    return found != timers_.end() ? found->second.period : 0;
}

void Window::timerEvent(QTimerEvent* event) {
    for (const auto& [id, running] : timers_) {
        if (running.qtId == event->timerId()) {
            timer(id);
            // Leaves the loop at once, because the handler may start or stop timers and so change
            // the map being walked.
            return;
        }
    }
    QWidget::timerEvent(event);
}

void Window::command(int) {}
void Window::control(int, int) {}
void Window::scroll(int, bool, int, int) {}
void Window::timer(int) {}

} // namespace kv
