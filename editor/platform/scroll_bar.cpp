/*
 * Turns the user's handling of a QScrollBar into scroll commands for a NotificationTarget. Line
 * and page steps come in through onAction, thumb drags through the slider signals, and both leave
 * through send(). The target is expected to answer by calling setScrollBar.
 */
#include "scroll_bar.h"

#include "notifications.h"

namespace kv {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setTracking(false);
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { onAction(action); });
    // Without tracking, a dragged thumb reports its moves only as sliderMoved.
    connect(this, &QAbstractSlider::sliderMoved, this,
            [this](int position) { send(scroll::kSliderTrack, position); });
    // value() is read after the first send, so kEndScroll carries any position the owner has set
    // in response to kSliderPosition.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        send(scroll::kSliderPosition, sliderPosition());
        send(scroll::kEndScroll, value());
    });
}

void ScrollBar::setTarget(NotificationTarget* target, int id) {
    target_ = target;
    id_ = id;
}

void ScrollBar::setScrollBar(int position, int first, int last) {
    // The range goes first because setValue clamps to it. A last below first leaves a single
    // position: 0 and -1 give 0 to 0.
    setRange(first, std::max(first, last));
    setValue(position);
}

void ScrollBar::setThumbSize(int visible, int total) {
    // Keeps the page step between 1 and total: 50 visible of 20 gives 20, and 0 visible gives 1.
    setPageStep(std::max(1, std::min(visible, std::max(total, 1))));
}

// Qt emits actionTriggered after moving the slider position but before copying it to value(). The
// commands therefore carry the old value, and putting the slider position back to value() cancels
// Qt's own step while keeping what the owner set during send().
void ScrollBar::onAction(int action) {
    switch (action) {
    case SliderSingleStepSub:
        send(scroll::kLineUp, value());
        break;
    case SliderSingleStepAdd:
        send(scroll::kLineDown, value());
        break;
    case SliderPageStepSub:
        send(scroll::kPageUp, value());
        break;
    case SliderPageStepAdd:
        send(scroll::kPageDown, value());
        break;
    case SliderMove:
        return; // sent as the thumb moves (sliderMoved); it follows the pointer
    default:
        return;
    }
    // The owner moves the bar itself with setScrollBar.
    setSliderPosition(value());
}

void ScrollBar::send(int scrollCommand, int position) {
    if (target_ != nullptr) {
        target_->scroll(id_, orientation() == Qt::Vertical, scrollCommand, position);
    }
}

} // namespace kv
