/*
 * Shows a hue and saturation disc beside a value bar and turns mouse positions on either into a
 * colour. The disc is kept as an image drawn for the value of the current colour, so it is rebuilt
 * on a colour change or a resize, while painting copies it and adds the bar and the marks. A mouse
 * event runs through pick to colourAt, which repeats the geometry of the drawing. A changed colour
 * is stored before the owner is notified, so the owner can read it back at once.
 */
#include "colour_wheel.h"

#include "notifications.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace kv {

ColourWheel::ColourWheel(QWidget* parent) : QWidget(parent) {}

// The target is not owned and must outlive its use here; null turns notifications off.
void ColourWheel::setTarget(NotificationTarget* target, int id) {
    target_ = target;
    id_ = id;
}

void ColourWheel::setColour(Rgb24 colour) {
    colour_ = colour & 0xFFFFFF;
    rebuildWheel(); // the wheel shows the value of the current colour
    update();
}

// The bar width must be computed as in barRect, or the two areas could overlap. A widget of 200 by
// 200 has a bar of 20, which with the gap of 8 leaves a wheel of 172 starting at row 14.
QRect ColourWheel::wheelRect() const {
    const int barWidth = std::max(12, width() / 10);
    const int side = std::max(0, std::min(width() - barWidth - 8, height()));
    return QRect(0, (height() - side) / 2, side, side);
}

QRect ColourWheel::barRect() const {
    const int barWidth = std::max(12, width() / 10);
    return QRect(width() - barWidth, 0, barWidth, height());
}

void ColourWheel::rebuildWheel() {
    const QRect area = wheelRect();
    wheel_ = QImage(area.size(), QImage::Format_ARGB32);
    wheel_.fill(Qt::transparent);
    const double radius = area.width() / 2.0;
    const int value = ToQColor(colour_).value();
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            // Measured from the pixel's centre, with y pointing up, so hue 0 lies to the right and
            // grows anticlockwise. In a wheel 100 wide, pixel (99, 49) gives dx 49.5 and dy 0.5,
            // hence hue 0 and saturation 252.
            const double dx = x + 0.5 - radius;
            const double dy = radius - (y + 0.5);
            const double distance = std::hypot(dx, dy);
            if (distance > radius) {
                continue;
            }
            double hue = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (hue < 0) {
                hue += 360.0;
            }
            const int saturation = static_cast<int>(std::min(255.0, distance / radius * 255.0));
            wheel_.setPixelColor(x, y,
                                 QColor::fromHsv(static_cast<int>(hue) % 360, saturation, value));
        }
    }
}

void ColourWheel::resizeEvent(QResizeEvent*) {
    rebuildWheel();
}

// The wheel part must use the same formula as rebuildWheel, or a click would give another colour
// than the one drawn there. The wheel sets hue and saturation and keeps the value; the bar does
// the reverse. On false, colour is left untouched.
bool ColourWheel::colourAt(const QPoint& point, Rgb24& colour) const {
    const QRect wheel = wheelRect();
    const QColor current = ToQColor(colour_);
    if (wheel.contains(point) && wheel.width() > 0) {
        const double radius = wheel.width() / 2.0;
        const double dx = point.x() - wheel.x() + 0.5 - radius;
        const double dy = radius - (point.y() - wheel.y() + 0.5);
        const double distance = std::hypot(dx, dy);
        if (distance <= radius) {
            double hue = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (hue < 0) {
                hue += 360.0;
            }
            const int saturation = static_cast<int>(std::min(255.0, distance / radius * 255.0));
            colour = FromQColor(
                QColor::fromHsv(static_cast<int>(hue) % 360, saturation, current.value()));
            return true;
        }
    }
    const QRect bar = barRect();
    if (bar.contains(point) && bar.height() > 1) {
        // The top row gives 255 and the bottom row 0; in a bar 101 high, row 50 gives 255 - 127 =
        // 128. The height check above keeps the divisor from being zero.
        const int value = 255 - (point.y() - bar.y()) * 255 / (bar.height() - 1);
        // Qt reports hue -1 for greys; 0 can replace it because their saturation is 0.
        int hue = current.hsvHue();
        colour = FromQColor(QColor::fromHsv(hue < 0 ? 0 : hue, current.hsvSaturation(), value));
        return true;
    }
    return false;
}

void ColourWheel::pick(const QPoint& point) {
    Rgb24 picked = 0;
    // A drag within one colour neither rebuilds the wheel nor notifies the owner again.
    if (colourAt(point, picked) && picked != colour_) {
        setColour(picked);
        if (target_ != nullptr) {
            target_->control(id_, notify::kColourWheelChanged);
        }
    }
}

void ColourWheel::mousePressEvent(QMouseEvent* event) {
    pick(event->position().toPoint());
}

void ColourWheel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        pick(event->position().toPoint());
    }
}

void ColourWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect wheel = wheelRect();
    painter.drawImage(wheel.topLeft(), wheel_);
    const QColor current = ToQColor(colour_);
    const QRect bar = barRect();
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(
        0, QColor::fromHsv(std::max(current.hsvHue(), 0), current.hsvSaturation(), 255));
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(bar, gradient);
    // Marks at the current colour.
    const double radius = wheel.width() / 2.0;
    // The reverse of the wheel formula: hue 90 at full saturation puts the mark at the top edge,
    // as the sine is subtracted because screen rows grow downwards.
    const double angle = std::max(current.hsvHue(), 0) * std::numbers::pi / 180.0;
    const double distance = current.hsvSaturation() / 255.0 * radius;
    const QPointF centre(wheel.x() + radius + distance * std::cos(angle),
                         wheel.y() + radius - distance * std::sin(angle));
    painter.setPen(current.value() > 128 ? Qt::black : Qt::white);
    painter.drawEllipse(centre, 4, 4);
    // Integer division can place the mark a row above the picked one: value 128 in a bar 101 high
    // gives row 49.
    const int markY = bar.y() + (255 - current.value()) * std::max(bar.height() - 1, 0) / 255;
    painter.drawRect(bar.x(), markY - 1, bar.width() - 1, 2);
}

} // namespace kv
