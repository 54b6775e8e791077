/*
 * Lays out a fixed column of controls beside a strip that takes the rest of the width, and turns
 * button commands and spin values into changes of the document slot. The constructor registers the
 * view in the slot, creates the controls and only then fills them, since they are looked up by id.
 * Later input arrives through command() and control(), where a changed delay or scale ends in
 * RefreshTimeLineStrip(). The slot counts images from 0 and the image spin button from 1, so the
 * number is shifted by one on the way in and out.
 */
#include "time_line_view.h"

#include "control_factory.h"
#include "control_ids.h"
#include "controls.h"
#include "document_host.h"
#include "frame_window.h"
#include "main_window_state.h"
#include "message_catalogue.h"
#include "notifications.h"
#include "pm_rect.h"
#include "time_line.h"
#include "time_line_delays.h"
#include "time_line_pictures.h"
#include "time_line_strip.h"
#include "tivala_messages.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace kv {

namespace {

constexpr Rgb24 kLabelBackground = 0x000080;
// The spin buttons reach x 60 + 55 = 115, so this leaves 5 pels before the strip. Wider placements
// need a larger value.
constexpr int kDefaultControlsWidth = 120;

struct Placement {
    int id;
    PmRect rect; // in the view, from its bottom-left corner
};

// The buttons and spin buttons keep their places whatever the view's size.
// (The spin buttons are as tall as their labels, to be usable.)
constexpr Placement kPlacements[] = {
    {time_line::kEqualiseCommand, {3, 4, 32, 22}}, {time_line::kLengthenCommand, {41, 4, 32, 22}},
    {time_line::kShortenCommand, {78, 4, 32, 22}}, {time_line::kScaleSpin, {60, 86, 55, 18}},
    {time_line::kImageSpin, {60, 59, 55, 18}},     {time_line::kDelaySpin, {60, 32, 55, 18}},
};

struct Label {
    int message;
    PmRect rect;
};

// A label has to end before x 60, where the spin buttons begin; the widest ends at 3 + 56 = 59.
constexpr Label kLabels[] = {
    {MSG_TIMELINE_SCALE, {3, 86, 50, 18}},
    {MSG_TIMELINE_IMAGE, {3, 59, 56, 18}},
    {MSG_TIMELINE_DELAY, {3, 32, 50, 18}},
};

// Labels carry no id of their own; they are found by this property.
constexpr char kLabelProperty[] = "kvTimeLineLabel";

// A width of zero or less in the slot counts as not set.
int32_t ControlsWidth(const DocumentSlot& slot) {
    return slot.timeLineControlsWidth > 0 ? slot.timeLineControlsWidth : kDefaultControlsWidth;
}

} // namespace

TimeLineView::TimeLineView(DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>("TempsView", slot, parent) {
    slot->timeLineView = this;
    slot->timeScaleIndex = kInitialTimeScaleIndex;
    slot->timeScroll = 0;
    createControls();
    SetSpinTextArray(this, time_line::kScaleSpin, TimeScaleTexts());
    SetSpinValue(this, time_line::kScaleSpin, slot->timeScaleIndex);
    SetSpinLimits(this, time_line::kDelaySpin, 0, kLongestDelay);
    // Without images the range is 1 to 1, since 1 to 0 would be upside down.
    SetSpinLimits(this, time_line::kImageSpin, 1, std::max(slot->timeLineFrames, 1));
    if (!slot->frameTable.empty()) {
        SetSpinValue(this, time_line::kDelaySpin, slot->frameTable.front()->delay);
    }
    SetSpinValue(this, time_line::kImageSpin, slot->timeLineSelection + 1);
}

// The slot's pointers are cleared only while it still names this view: if another view has
// registered since, its pointers must survive. The slot has to outlive the view, because it is
// used here.
TimeLineView::~TimeLineView() {
    DocumentSlot& slot = *record();
    if (slot.timeLineView == this) {
        slot.timeLineView = nullptr;
        slot.timeLineStrip = nullptr;
        slot.timeLineScroll = nullptr;
    }
}

void TimeLineView::createControls() {
    // pictures[i] belongs to buttons[i], so both lists must keep the same order and the length the
    // loop counts to.
    const int pictures[] = {kEqualDelaysBitmap, kLongerDelaysBitmap, kShorterDelaysBitmap};
    const int buttons[] = {time_line::kEqualiseCommand, time_line::kLengthenCommand,
                           time_line::kShortenCommand};
    for (int i = 0; i < 3; ++i) {
        ControlSpec spec;
        spec.kind = ControlKind::PushButton;
        spec.id = buttons[i];
        auto* button = static_cast<QPushButton*>(CreateControl(spec, this, this));
        button->setIcon(QIcon(QPixmap::fromImage(DrawTimeLineBitmap(pictures[i]))));
        button->setIconSize(QSize(kTimeLineBitmapWidth, kTimeLineBitmapHeight));
        // A click does not take the keyboard focus, so keys keep going to the widget that had it.
        button->setFocusPolicy(Qt::NoFocus);
    }
    for (const Label& label : kLabels) {
        ControlSpec spec;
        spec.kind = ControlKind::StaticText;
        spec.text = QString::fromUtf8(MessageText(label.message));
        QWidget* text = CreateControl(spec, this, this);
        SetBackgroundColour(text, kLabelBackground);
        SetForegroundColour(text, colours::kWhite);
        text->setAutoFillBackground(true);
        text->setProperty(kLabelProperty, label.message);
    }
    for (int id : {time_line::kScaleSpin, time_line::kImageSpin, time_line::kDelaySpin}) {
        ControlSpec spec;
        spec.kind = ControlKind::SpinButton;
        spec.id = id;
        spec.centred = id != time_line::kDelaySpin;
        // The scale takes typed text too: it accepts only its own texts, and
        // a read-only spin button would not step either.
        CreateControl(spec, this, this);
    }
    // resizeEvent() uses strip_ without a test, so the strip must exist before the view is first
    // laid out.
    strip_ = new TimeLineStrip(record(), this);
    SetControlId(strip_, time_line::kStrip);
    record()->timeLineStrip = strip_;
}

// The rectangles count up from the bottom edge while Qt counts down from the top, so a new height
// moves the controls too. In a view 200 high, the scale spin button at y 86 and 18 high has its
// top edge 200 - 86 - 18 = 96 below the view's top.
void TimeLineView::resizeEvent(QResizeEvent* event) {
    DocumentSlot& slot = *record();
    const int cx = width();
    const int cy = height();
    for (const Placement& placement : kPlacements) {
        if (QWidget* control = ControlFromId(this, placement.id)) {
            control->setGeometry(ToQtGeometry(placement.rect, cy));
        }
    }
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child without the property gives 0, as does one that is no widget. The message numbers
        // in kLabels must therefore not be 0, or a null widget would match below.
        const int message = widget != nullptr ? widget->property(kLabelProperty).toInt() : 0;
        for (const Label& label : kLabels) {
            if (message == label.message) {
                widget->setGeometry(ToQtGeometry(label.rect, cy));
            }
        }
    }
    // With the default column a view 500 wide gives a strip of 380, and one 100 wide gives 0
    // instead of a negative width. The visible span is derived from this width, so both are set
    // before the scroll bar is placed and the strip refreshed.
    slot.stripWidth = std::max(cx - ControlsWidth(slot), 0);
    slot.visibleSpan = VisibleSpan(slot.stripWidth, slot.timeScaleIndex);
    strip_->setGeometry(ToQtGeometry({cx - slot.stripWidth, 0, slot.stripWidth, cy}, cy));
    strip_->placeScrollBar();
    RefreshTimeLineStrip(slot);
    if (slot.timeLineFrame != nullptr) {
        slot.timeLineFrame->update();
    }
    Window::resizeEvent(event);
}

void TimeLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colours::kDarkBlue));
}

void TimeLineView::mouseMoveEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    // During a drag, or when the document is not active, the owner's hint is left as it is.
    if ((slot.flags & kDocumentActive) && !(slot.flags & kTimeLineDragging) &&
        slot.owner != nullptr) {
        slot.owner->hintNumber = MSG_HINT_TIMELINE;
    }
    Window::mouseMoveEvent(event);
}

void TimeLineView::showMarkedDelay() {
    DocumentSlot& slot = *record();
    // A negative mark turns into a huge index, so the single comparison rejects it too, and an
    // empty table rejects every index. The delay spin button then keeps its value, but the strip
    // is still refreshed.
    const size_t marked = static_cast<size_t>(slot.timeLineSelection);
    if (marked < slot.frameTable.size()) {
        SetSpinValue(this, time_line::kDelaySpin, slot.frameTable[marked]->delay);
    }
    RefreshTimeLineStrip(slot);
}

void TimeLineView::command(int id) {
    DocumentSlot& slot = *record();
    switch (id) {
    case time_line::kEqualiseCommand:
        EqualiseDelays(slot, slot.timeLineSelection);
        break;
    case time_line::kLengthenCommand:
        LengthenDelays(slot);
        break;
    case time_line::kShortenCommand:
        ShortenDelays(slot);
        break;
    case time_line::kRecountCommand:
        // The total is added up again before the strip is redrawn, because the end marker stands
        // at the total.
        slot.totalDelay = SumOfDelays(slot);
        break;
    default:
        // Not the time line's: the document window's command table has it.
        if (slot.host != nullptr) {
            slot.host->Command(id);
        }
        return;
    }
    showMarkedDelay();
}

// Acts when spinning ends or the focus is lost, not on the steps in between. One change may bring
// both notifications, so the image and delay cases first compare the value with the current one.
void TimeLineView::control(int id, int notification) {
    if (notification != notify::kSpinEndSpin && notification != notify::kSpinKillFocus) {
        return;
    }
    DocumentSlot& slot = *record();
    const int value = SpinValue(this, id);
    switch (id) {
    case time_line::kScaleSpin: {
        // Clamping comes before the narrowing cast, so the stored index stays within 0 to
        // kTimeScaleCount - 1.
        slot.timeScaleIndex = static_cast<int16_t>(std::clamp(value, 0, kTimeScaleCount - 1));
        slot.visibleSpan = VisibleSpan(slot.stripWidth, slot.timeScaleIndex);
        RefreshTimeLineStrip(slot);
        break;
    }
    case time_line::kImageSpin:
        // Spin value 3 stands for frameTable[2]. The image already marked and numbers outside the
        // table are ignored.
        if (value != slot.timeLineSelection + 1 && value >= 1 &&
            static_cast<size_t>(value) <= slot.frameTable.size()) {
            SelectFrame(slot, slot.frameTable[static_cast<size_t>(value - 1)]);
        }
        break;
    case time_line::kDelaySpin: {
        const size_t marked = static_cast<size_t>(slot.timeLineSelection);
        if (marked < slot.frameTable.size() && value != slot.frameTable[marked]->delay) {
            SetImageDelay(slot, slot.timeLineSelection, value);
            RefreshTimeLineStrip(slot);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace kv
