#pragma once
// Key and mouse input delivered to a widget the way the window system would
// deliver it, without the QtTest module.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv::test {

inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// A key typed as the window system delivers it: first offered as a
// shortcut, then pressed and released.
inline void TypeKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString()) {
    QKeyEvent offer(QEvent::ShortcutOverride, key, modifiers, text);
    offer.ignore();
    QCoreApplication::sendEvent(widget, &offer);
    PressKey(widget, key, modifiers, text);
}

inline void Click(QWidget* widget, const QPoint& at, bool twice = false) {
    const QPointF local(at);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    if (twice) {
        QMouseEvent again(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &again);
    }
}

// One mouse event at a point given from the widget's bottom-left corner, as
// the editor's windows count (y upwards).
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x, int y,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(x, widget->height() - 1 - y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// A press and release of button at (x, y) from the bottom-left corner.
inline void ClickAt(QWidget* widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonPress, button, x, y);
    SendMouse(widget, QEvent::MouseButtonRelease, button, x, y);
}

// The pel at (x, y) from the bottom-left corner of what the widget shows.
inline QRgb PelAt(const QImage& shown, int x, int y) {
    return shown.pixel(x, shown.height() - 1 - y) & 0xFFFFFF;
}

} // namespace kv::test
