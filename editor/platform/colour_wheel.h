#pragma once
// A colour chooser of our own: a hue and saturation wheel beside a value bar.
// Picking a colour notifies the owner (kv::notify::kColourWheelChanged);
// setColour moves the marks without notifying.

#include "notification_target.h"
#include "rgb24.h"

#include <QImage>
#include <QWidget>

namespace kv {

class ColourWheel : public QWidget {
    Q_OBJECT

  public:
    explicit ColourWheel(QWidget* parent);
    void setColour(Rgb24 colour);
    Rgb24 colour() const { return colour_; }
    void setTarget(NotificationTarget* target, int id);

    // The colour under a point of the widget, or false when it is outside
    // both the wheel and the bar.
    bool colourAt(const QPoint& point, Rgb24& colour) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QRect wheelRect() const;
    QRect barRect() const;
    void pick(const QPoint& point);
    void rebuildWheel();

    Rgb24 colour_ = 0xFFFFFF;
    QImage wheel_;
    NotificationTarget* target_ = nullptr;
    int id_ = -1;
};

} // namespace kv
