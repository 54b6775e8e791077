/*
 * Draws the ruler and the numbered markers of the time line, scrolls them, and turns mouse and key
 * input into selections and delay changes. The geometry rests on one scale, two pels to a
 * hundredth of a second at scale 1, with y counted up from the bottom. Painting records the marker
 * boxes in the slot, and MarkerAt and StartLineAt answer from that record, so hit tests follow the
 * last paint. A drag runs through beginDrag, moveDrag and endDrag, with its state in drag_ and the
 * kTimeLineDragging flag; the delay changes only in endDrag.
 */
#include "time_line_strip.h"

#include "controls.h"
#include "main_window_state.h"
#include "notifications.h"
#include "pm_painter.h"
#include "scroll_bar.h"
#include "shared_pictures.h"
#include "time_line.h"
#include "time_line_delays.h"
#include "tivala_messages.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

namespace {

// Scales in hundredths, 100 being scale 1. The order has to match TimeScaleTexts, since one index
// serves both.
constexpr std::array<int32_t, kTimeScaleCount> kScales = {10, 25, 50, 100, 200, 300, 400, 500};
constexpr int kScrollBarId = 0x8008; // the frame's horizontal scroll bar id
constexpr int kKeyboardDragStep = 10;

void SetHint(DocumentSlot& slot, int number) {
    if (slot.owner != nullptr) {
        slot.owner->hintNumber = number;
    }
}

// Ruler ticks: lines from the scroll bar down to bottom, every step pels
// from first, up to the strip's right edge.
void Ticks(PmPainter& pm, double first, double step, int bottom, int width) {
    // A step of zero or less would never reach the right edge and the loop would not end.
    if (step <= 0) {
        return;
    }
    for (double x = first;; x += step) {
        const int at = static_cast<int>(x);
        if (at >= width - 1) {
            break;
        }
        pm.line({at, strip::kScrollBarBottom}, {at, bottom});
    }
}

// Text with its character box filled with background, as the window system
// draws text with an overpainting background mix. Returns the end of the
// text.
int BoxedText(QPainter& painter, int height, int x, int y, const QString& text,
              const QColor& background) {
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    // y is the base line of the text, so the box starts one descent below it.
    const PmRect box{x, y - metrics.descent(), width, metrics.ascent() + metrics.descent()};
    painter.fillRect(ToQtGeometry(box, height), background);
    painter.setPen(Qt::black);
    painter.drawText(ToQtPoint(PmPoint{x, y}, height), text);
    return x + width;
}

void RoundedOutline(QPainter& painter, int height, const PmRect& rect) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Qt outlines one pel beyond the rectangle's width and height.
    QRect box = ToQtGeometry(rect, height);
    box.setSize(box.size() - QSize(1, 1));
    painter.drawRoundedRect(box, 3, 3);
}

void PaintRuler(QPainter& painter, DocumentSlot& slot, int width, int height) {
    const double s = TimeScale(slot.timeScaleIndex);
    PmPainter pm(painter, height);
    pm.setColour(colours::kCyan);
    pm.fillBox({0, strip::kScrollBarBottom, width, height - strip::kScrollBarBottom});
    pm.setColour(colours::kWhite);
    pm.fillBox({0, 0, width, strip::kRulerTop});
    pm.setColour(colours::kBlack);
    // Ticks for single hundredths lie 2 * s pels apart; below scale 1 they would be less than two
    // pels from each other.
    if (s >= 1) {
        Ticks(pm, 2 * s, 2 * s, 14, width);
    }
    // Tenths of a second start at a fixed offset whatever the scroll position. That fits because
    // the scrolling code here moves timeScroll in multiples of ten hundredths.
    Ticks(pm, 20 * s, 20 * s, 10, width);
    // Half seconds: the first one after the left edge.
    const int32_t pastHalf = slot.timeScroll % 50;
    // Scrolled to 30 at scale 1, the next half second is 20 hundredths away, so the first tick is
    // at pel 40.
    Ticks(pm, pastHalf != 0 ? (50 - pastHalf) * 2 * s : 100 * s, 100 * s, 7, width);
    // Seconds, labelled with their count.
    const int32_t pastSecond = slot.timeScroll % 100;
    // Scrolled to 130 at scale 1, the next full second is 2, which lies 70 hundredths on, at pel
    // 140. On a full second the first line is at the left edge with that second's own count.
    double x = pastSecond != 0 ? (200 - pastSecond * 2) * s : 0;
    int32_t second = slot.timeScroll / 100 + (pastSecond != 0 ? 1 : 0);
    for (; static_cast<int>(x) < width - 1; x += 200 * s, ++second) {
        const int at = static_cast<int>(x);
        pm.line({at, height - 1}, {at, 1});
        pm.text({at + 2, 1}, QString::number(second), painter.font());
    }
}

// Image markers from the first that starts within the strip's span, then
// the end marker when the end of the animation is within it too.
void PaintMarkers(QPainter& painter, DocumentSlot& slot, int width, int height) {
    const int32_t frames = static_cast<int32_t>(slot.frameTable.size());
    // One entry more than there are images, for the end marker. The boxes are rebuilt on each
    // paint, so entries of an earlier table or scroll position do not linger.
    slot.markerRects.assign(static_cast<size_t>(frames) + 1, MarkerRect{});
    slot.markerCount = 0;
    PmPainter pm(painter, height);
    pm.setColour(colours::kBlack);
    int32_t i = 0;
    int32_t start = 0; // time the image starts
    bool first = true;
    // The step of the loop also runs after continue, so images left of the strip still add their
    // delay to start.
    for (; i < frames; start += slot.frameTable[static_cast<size_t>(i)]->delay, ++i) {
        if (start < slot.timeScroll) {
            continue;
        }
        if (start > slot.timeScroll + slot.visibleSpan) {
            break;
        }
        const int x = PelsForTime(start - slot.timeScroll, slot.timeScaleIndex);
        if (x >= width - 1) {
            break;
        }
        if (first) {
            // Delays are never negative, so the markers drawn from here on belong to consecutive
            // images, and entry k of markerRects is image firstMarker + k. The hit tests rely on
            // this.
            slot.firstMarker = i;
            first = false;
        }
        // Markers cycle through four rows, so that neighbours with short delays do not write their
        // numbers over each other.
        const int y = strip::kMarkerBase + (i % 4) * strip::kMarkerRowStep;
        const QColor background =
            ToQColor(i == slot.timeLineSelection ? colours::kPaleGray : colours::kCyan);
        const int end = BoxedText(painter, height, x + 2, y, QString::number(i + 1), background);
        // Bottom is smaller than top here, as y counts upwards; MarkerAt compares in that sense.
        const MarkerRect rect{x, y - 4, end + 2, y + 12};
        slot.markerRects[static_cast<size_t>(slot.markerCount++)] = rect;
        RoundedOutline(painter, height,
                       {rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom});
        pm.line({x, y - 4}, {x, strip::kRulerTop});
    }
    if (first) {
        slot.firstMarker = i; // no image marker on screen: the end line follows the last image
    }
    // The end marker takes the entry after the last image marker but is not included in
    // markerCount. While it is off screen its bottom stays -1, which no y inside the strip can be
    // below in StartLineAt, so it cannot be grabbed.
    MarkerRect& endMarker = slot.markerRects[static_cast<size_t>(slot.markerCount)];
    endMarker.bottom = -1;
    if (slot.totalDelay < slot.timeScroll + slot.visibleSpan) {
        const int x = PelsForTime(slot.totalDelay - slot.timeScroll, slot.timeScaleIndex);
        const int y = strip::kMarkerBase + (i % 4) * strip::kEndMarkerRowStep;
        const int end =
            BoxedText(painter, height, x + 2, y, QStringLiteral("*"), ToQColor(colours::kCyan));
        endMarker = MarkerRect{x, y, end + 2, y + 14};
        RoundedOutline(painter, height, {x, y - 4, end + 2 - x, y + 14 - (y - 4)});
        pm.line({x, y - 4}, {x, strip::kRulerTop});
    }
}

} // namespace

int32_t TimeScaleHundredths(int32_t scaleIndex) {
    // An index outside the table gives the nearest scale instead of reading past the array.
    return kScales[static_cast<size_t>(std::clamp<int32_t>(scaleIndex, 0, kTimeScaleCount - 1))];
}

double TimeScale(int32_t scaleIndex) {
    return TimeScaleHundredths(scaleIndex) / 100.0;
}

int32_t PelsForTime(int32_t hundredths, int32_t scaleIndex) {
    // Multiplied before dividing, to keep fractions of scale, and in 64 bits so that long
    // animations do not overflow. At scale 0.5, 30 hundredths give 30 * 2 * 50 / 100 = 30 pels.
    return static_cast<int32_t>(int64_t{hundredths} * 2 * TimeScaleHundredths(scaleIndex) / 100);
}

int32_t TimeForPels(int32_t pels, int32_t scaleIndex) {
    const int64_t numerator = int64_t{pels} * 100;
    const int64_t denominator = 2 * int64_t{TimeScaleHundredths(scaleIndex)};
    int64_t quotient = numerator / denominator;
    // Division in C++ rounds towards zero, so negative distances need one less: at scale 1, -3
    // pels give -300 / 200, which is -1 before this step and -2 after it.
    if (numerator % denominator != 0 && numerator < 0) {
        --quotient; // rounded down, also to the left
    }
    return static_cast<int32_t>(quotient);
}

int32_t VisibleSpan(int32_t stripWidth, int32_t scaleIndex) {
    return TimeForPels(stripWidth, scaleIndex);
}

QStringList TimeScaleTexts() {
    return {"0.1", "0.25", "0.5", "1", "2", "3", "4", "5"};
}

int32_t MarkerAt(const DocumentSlot& slot, int x, int y) {
    // Stops before markerCount, so the end marker, which stands for no image, is never returned.
    // The edges of a box do not count as inside.
    for (int32_t k = 0; k < slot.markerCount && static_cast<size_t>(k) < slot.markerRects.size();
         ++k) {
        const MarkerRect& r = slot.markerRects[static_cast<size_t>(k)];
        if (x > r.left && x < r.right && y > r.bottom && y < r.top) {
            return slot.firstMarker + k;
        }
    }
    return -1;
}

int32_t StartLineAt(const DocumentSlot& slot, int x, int y) {
    // Runs up to and including markerCount, because the end line can be dragged too: it sets the
    // delay of the last image.
    for (int32_t k = 0; k <= slot.markerCount && static_cast<size_t>(k) < slot.markerRects.size();
         ++k) {
        const MarkerRect& r = slot.markerRects[static_cast<size_t>(k)];
        // The line can be caught one pel to either side, and only up to the lower edge of its
        // marker box; higher up the box itself is meant.
        if (x > r.left - 2 && x < r.left + 2 && y < r.bottom + 1) {
            const int32_t line = slot.firstMarker + k;
            return line != 0 ? line : -1;
        }
    }
    return -1;
}

void ScrollTimeLine(DocumentSlot& slot, int command, int position) {
    bool redraw = false;
    switch (command) {
    case scroll::kLineUp:
        if (slot.timeScroll > 0) {
            // Cannot go below 0 as long as timeScroll is a multiple of ten.
            slot.timeScroll -= 10;
            redraw = true;
        }
        break;
    case scroll::kLineDown:
        if (slot.timeScroll < slot.totalDelay - 10) {
            slot.timeScroll += 10;
            redraw = true;
        }
        break;
    case scroll::kPageUp:
        if (slot.timeScroll > 0) {
            slot.timeScroll = std::max(slot.timeScroll - 100, 0);
            redraw = true;
        }
        break;
    case scroll::kPageDown:
        if (slot.timeScroll < slot.totalDelay - 10) {
            slot.timeScroll += 100;
            redraw = true;
        }
        break;
    case scroll::kSliderPosition:
        // The scroll bar counts in tenths of a second, timeScroll in hundredths.
        slot.timeScroll = std::max(position, 0) * 10;
        redraw = true;
        break;
    default:
        break;
    }
    if (redraw && slot.timeLineStrip != nullptr) {
        slot.timeLineStrip->update();
    }
    // Done even when nothing moved, so that the slider goes back to the position the strip really
    // has.
    if (slot.timeLineScroll != nullptr) {
        slot.timeLineScroll->setScrollBar(slot.timeScroll / 10, 0,
                                          slot.totalDelay / 10 - slot.visibleSpan / 10 + 5);
    }
}

void KeepMarkerInView(DocumentSlot& slot, int32_t image) {
    // A span of 0 means the strip has no usable width yet, so there is nothing to keep in view.
    if (image < 0 || size_t(image) >= slot.frameTable.size() || slot.visibleSpan <= 0) {
        return;
    }
    int32_t start = 0;
    for (int32_t i = 0; i < image; ++i) {
        start += slot.frameTable[size_t(i)]->delay;
    }
    // A marker in the last tenth of the strip would have its number cut.
    const int32_t room = slot.visibleSpan - slot.visibleSpan / 10;
    // With a span of 300 the marker may start up to 270 hundredths after the left edge; at 280 the
    // strip scrolls.
    if (start >= slot.timeScroll && start <= slot.timeScroll + room) {
        return;
    }
    // The scroll bar counts in tens and stops where the end is in view.
    const int32_t last = std::max(slot.totalDelay / 10 - slot.visibleSpan / 10 + 5, 0) * 10;
    // Rounded down to tens for the scroll bar and the ruler: an image starting at 437 scrolls to
    // 430. With a total of 1000 and a span of 300, last is (100 - 30 + 5) * 10 = 750.
    slot.timeScroll = std::min(start / 10 * 10, last);
    RefreshTimeLineStrip(slot);
}

void RefreshTimeLineStrip(DocumentSlot& slot) {
    const double s = TimeScale(slot.timeScaleIndex);
    // An animation that fits in the strip is shown from its start, or an old scroll position could
    // hide its first images.
    if (slot.totalDelay < 2 * s + slot.visibleSpan) {
        slot.timeScroll = 0;
    }
    if (slot.timeLineStrip != nullptr) {
        slot.timeLineStrip->update();
    }
    if (slot.timeLineScroll != nullptr) {
        // The same margin of 5 is in the scroll limit below, so that limit is total minus visible.
        const int32_t total = slot.totalDelay / 10 + 5;
        const int32_t visible = slot.visibleSpan / 10;
        if (total > visible) {
            slot.timeLineScroll->setThumbSize(visible, total);
        } else {
            // Everything is in view, so the thumb fills the whole bar.
            slot.timeLineScroll->setThumbSize(1, 1);
        }
        slot.timeLineScroll->setScrollBar(slot.timeScroll / 10, 0,
                                          slot.totalDelay / 10 - slot.visibleSpan / 10 + 5);
    }
}

TimeLineStrip::TimeLineStrip(DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>("GTempsView", slot, parent) {
    setFocusPolicy(Qt::ClickFocus);
    auto* bar = new ScrollBar(Qt::Horizontal, this);
    bar->setTarget(this, kScrollBarId);
    // Kept in the slot because ScrollTimeLine and RefreshTimeLineStrip reach the bar through it,
    // not through this object.
    slot->timeLineScroll = bar;
}

void TimeLineStrip::placeScrollBar() {
    if (record()->timeLineScroll != nullptr) {
        record()->timeLineScroll->setGeometry(
            ToQtGeometry({0, strip::kScrollBarBottom, width(), strip::kScrollBarHeight}, height()));
        record()->timeLineScroll->show();
    }
}

void TimeLineStrip::scroll(int, bool, int scrollCommand, int position) {
    ScrollTimeLine(*record(), scrollCommand, position);
}

void TimeLineStrip::paintEvent(QPaintEvent*) {
    DocumentSlot& slot = *record();
    QPainter painter(this);
    painter.setFont(font());
    PaintRuler(painter, slot, width(), height());
    PaintMarkers(painter, slot, width(), height());
    // The dragged span is drawn last and inverted, so that the ruler and markers stay visible
    // beneath it.
    if (slot.flags & kTimeLineDragging) {
        PmPainter pm(painter, height());
        pm.setMix(Mix::Invert);
        pm.outlineBox({drag_.left, strip::kDragBottom, drag_.rightEdge - drag_.left,
                       strip::kDragTop - strip::kDragBottom});
        pm.fillBox(
            {drag_.rightEdge - 2, strip::kDragBottom, 2, strip::kDragTop - strip::kDragBottom});
    }
}

void TimeLineStrip::mouseMoveEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    const QPoint at = event->position().toPoint();
    // While a drag runs, the pointer and the hint stay as they are, whatever lies under the mouse.
    if (slot.flags & kTimeLineDragging) {
        moveDrag(at.x());
        return;
    }
    if (!(slot.flags & kDocumentActive)) {
        return;
    }
    // Qt counts rows down from the top; the marker boxes count up from the bottom. In a strip 80
    // pels high, row 0 becomes 79.
    const int y = height() - 1 - at.y();
    const SharedPictures* pictures = slot.owner != nullptr ? slot.owner->pictures : nullptr;
    // Start lines are tested before markers, in the same order as in mousePressEvent, so the
    // pointer shown matches what a press would do.
    if (StartLineAt(slot, at.x(), y) >= 0) {
        setCursor(pictures != nullptr ? pictures->sizeWEPointer : QCursor(Qt::SizeHorCursor));
        SetHint(slot, MSG_HINT_TIMELINE_START_LINE);
        return;
    }
    setCursor(pictures != nullptr ? pictures->arrowPointer : QCursor(Qt::ArrowCursor));
    SetHint(slot, MarkerAt(slot, at.x(), y) >= 0 ? MSG_HINT_TIMELINE_MARKER : MSG_HINT_TIMELINE);
}

void TimeLineStrip::mousePressEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    pressedMarker_ = -1;
    // A further press during a drag must not begin a second one, which would overwrite drag_.
    if (event->button() != Qt::LeftButton || (slot.flags & kTimeLineDragging)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const int y = height() - 1 - at.y();
    if (const int32_t line = StartLineAt(slot, at.x(), y); line >= 0) {
        beginDrag(line, at.x());
        return;
    }
    // Only remembered here; the image is selected when the button is released over the same
    // marker.
    pressedMarker_ = MarkerAt(slot, at.x(), y);
}

void TimeLineStrip::mouseReleaseEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (slot.flags & kTimeLineDragging) {
        // Takes in the place of release first, in case no move event reported it.
        moveDrag(event->position().toPoint().x());
        endDrag(true);
        return;
    }
    const QPoint at = event->position().toPoint();
    const int32_t marker = MarkerAt(slot, at.x(), height() - 1 - at.y());
    // The size is tested as well because the marker comes from the last paint, and the table may
    // have become shorter since then.
    if (marker >= 0 && marker == pressedMarker_ &&
        static_cast<size_t>(marker) < slot.frameTable.size()) {
        // The marked image also becomes the canvas's frame.
        slot.timeLineSelection = marker;
        // timeLineSelection is already set, so SelectFrame finds no change there and skips its own
        // spin and strip updates; they are done below.
        SelectFrame(slot, slot.frameTable[static_cast<size_t>(marker)]);
        QWidget* view = slot.timeLineView;
        SetSpinValue(view, time_line::kImageSpin, marker + 1);
        SetSpinValue(view, time_line::kDelaySpin,
                     slot.frameTable[static_cast<size_t>(marker)]->delay);
        update();
    }
    pressedMarker_ = -1;
}

void TimeLineStrip::keyPressEvent(QKeyEvent* event) {
    if (!(record()->flags & kTimeLineDragging)) {
        Window::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        endDrag(false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endDrag(true);
        break;
    case Qt::Key_Left:
        // Steps from the pointer and not from the snapped edge, so no remainder is lost: with a
        // grid of 6, two steps move the edge 6 and then 18 pels in all.
        moveDrag(drag_.pointerX - kKeyboardDragStep);
        break;
    case Qt::Key_Right:
        moveDrag(drag_.pointerX + kKeyboardDragStep);
        break;
    // Other keys are swallowed until the drag ends.
    default:
        break;
    }
}

void TimeLineStrip::beginDrag(int32_t line, int x) {
    DocumentSlot& slot = *record();
    // Needs a line from StartLineAt, which ensures that the entry exists in markerRects.
    const int32_t onScreen = line - slot.firstMarker;
    slot.flags |= kTimeLineDragging;
    drag_.line = line;
    drag_.pressX = x;
    drag_.pointerX = x;
    drag_.lineX = slot.markerRects[static_cast<size_t>(onScreen)].left;
    // The left limit is the start of the image whose delay changes, or the strip's edge when that
    // start is scrolled out of view.
    drag_.left = onScreen > 0 ? slot.markerRects[static_cast<size_t>(onScreen - 1)].left : 0;
    // One pel past the line, which moveDrag adds and endDrag takes off again.
    drag_.rightEdge = drag_.lineX + 1;
    setFocus(Qt::MouseFocusReason); // Escape cancels, Enter ends, the arrows step by 10
    update();
}

void TimeLineStrip::moveDrag(int x) {
    // The line moves in whole hundredths where a hundredth is wider than a pel.
    const int grid = std::max(1, PelsForTime(1, record()->timeScaleIndex));
    drag_.pointerX = x;
    // Measured from the press, so catching the line one pel beside it causes no jump. With a grid
    // of 4, a movement of 7 pels gives 4, and -7 gives -4.
    const int moved = (x - drag_.pressX) / grid * grid;
    // The edge cannot pass the start of the image being changed.
    drag_.rightEdge = std::clamp(drag_.lineX + 1 + moved, drag_.left, strip::kDragLimit);
    update();
}

void TimeLineStrip::endDrag(bool completed) {
    DocumentSlot& slot = *record();
    // Cleared before the delay changes, so that a repaint from then on no longer draws the drag
    // box.
    slot.flags &= ~kTimeLineDragging;
    if (completed) {
        // With the line at 100 and the edge at 121, the move is 20 pels, or 10 hundredths at scale
        // 1.
        const int32_t change = TimeForPels(drag_.rightEdge - drag_.lineX - 1, slot.timeScaleIndex);
        // Line n is where image n starts, so it ends image n - 1, and that delay is the one to
        // change.
        const int32_t image = drag_.line - 1;
        if (change != 0 && AddToImageDelay(slot, image, change) &&
            image == slot.timeLineSelection) {
            SetSpinValue(slot.timeLineView, time_line::kDelaySpin,
                         slot.frameTable[static_cast<size_t>(image)]->delay);
        }
    }
    // Needed after a cancel too, to remove the drag box; after a change it also adapts the scroll
    // bar to the new total.
    RefreshTimeLineStrip(slot);
}

} // namespace kv
