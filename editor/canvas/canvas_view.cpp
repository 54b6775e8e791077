/*
 * Turns the window events of one document's canvas into work on its DocumentSlot. Painting,
 * scrolling, zooming and keys go to free functions that take the slot, while button and pointer
 * events are first converted to image pixels and handed to tools_. While kBusy is set, buttons and
 * the wheel do nothing, keys pass to the base class and a pointer move at most shows the wait
 * pointer. A stroke under way is finished before a key, a shortcut or a loss of focus is dealt
 * with.
 */
#include "canvas_view.h"

#include "busy_state.h"
#include "canvas.h"
#include "canvas_coordinates.h"
#include "canvas_keys.h"
#include "canvas_painting.h"
#include "canvas_scrolling.h"
#include "canvas_timer.h"
#include "document_host.h"
#include "frame_window.h"
#include "main_window_state.h"
#include "shared_pictures.h"
#include "tivala_messages.h"
#include "zoom_levels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace kv {

namespace {

void SetHint(DocumentSlot& slot, int number) {
    if (slot.owner != nullptr) {
        slot.owner->hintNumber = number;
    }
}

// Null both without an owner and when the owner has no pictures, so callers test the result before
// setting a pointer shape.
const SharedPictures* Pictures(const DocumentSlot& slot) {
    return slot.owner != nullptr ? slot.owner->pictures : nullptr;
}

// How far, in screen pixels, a hand may slip between press and release and
// still make a click rather than a drag.
constexpr int kClickSlack = 3;

} // namespace

// The slot must not be null: tools_ is built from the object it points to, and the handlers use
// record() without a test.
CanvasView::CanvasView(DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>("BitmapView", slot, parent), tools_(*slot) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint covers the whole view
    // The pointer's pixel follows the pointer, buttons pressed or not.
    setMouseTracking(true);
    startTimer(kCanvasTimer, kCanvasCreationTick);
}

// The slot must still exist here. The comparison keeps a slot that already refers to another view
// from losing that one.
CanvasView::~CanvasView() {
    DocumentSlot& slot = *record();
    if (slot.canvasView == this) {
        slot.canvasView = nullptr;
    }
}

// Each tick of the canvas timer drives CanvasTick; ticks with another id are ignored.
void CanvasView::timer(int id) {
    if (id == kCanvasTimer) {
        CanvasTick(*record());
    }
}

void CanvasView::scroll(int, bool vertical, int scrollCommand, int position) {
    ScrollCanvas(*record(), vertical, scrollCommand, position);
}

void CanvasView::command(int id) {
    if (record()->host != nullptr) {
        record()->host->Command(id);
    }
}

// Qt does not erase the background of an opaque-paint widget, so PaintCanvas gets the full view
// size and has to fill all of it. zoomed_ is passed in each time and lives as long as the view.
void CanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCanvas(*record(), painter, width(), height(), zoomed_);
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    CanvasViewResized(*record(), width(), height());
    Window::resizeEvent(event);
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    DocumentSlot& slot = *record();
    // Done before the busy test, so a key press ends the stroke even when the key itself is not
    // acted on.
    tools_.FinishStroke();
    if (!(slot.flags & kBusy) && CanvasKeyPressed(slot, event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    Window::keyPressEvent(event);
}

void CanvasView::keyReleaseEvent(QKeyEvent* event) {
    DocumentSlot& slot = *record();
    // A key held down makes Qt send repeated press and release pairs; skipping the repeats leaves
    // only the real release to act on.
    if (!event->isAutoRepeat() && !(slot.flags & kBusy) &&
        CanvasKeyReleased(slot, event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    Window::keyReleaseEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    // The order of the tests matters: an inactive document leaves pointer and hint alone, a busy
    // one shows the wait pointer, and preview mode (zoom 0) only clears the hint. The tools hear
    // of the move after all three.
    if (!(slot.flags & kDocumentActive)) {
        return;
    }
    const SharedPictures* pictures = Pictures(slot);
    if (slot.flags & kBusy) {
        if (pictures != nullptr) {
            setCursor(pictures->waitPointer);
        }
        return;
    }
    if (slot.zoom == 0) {
        SetHint(slot, 0);
        return;
    }
    if (pictures != nullptr) {
        // While trackState is set the paste pointer replaces that of the chosen tool. A tool
        // number outside toolPointers leaves the pointer shape as it was.
        const int tool = slot.trackState != 0 ? kToolPaste : slot.tool;
        if (tool >= 0 && tool < static_cast<int>(pictures->toolPointers.size())) {
            setCursor(pictures->toolPointers[static_cast<size_t>(tool)]);
        }
    }
    tools_.PointerMoved(PixelOf(event), (event->modifiers() & Qt::ShiftModifier) != 0);
}

// Button 1 and 2 are the left and right buttons; the middle one does nothing.
int CanvasView::ButtonOf(const QMouseEvent* event) const {
    switch (event->button()) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    default:
        return 0;
    }
}

// Qt counts y down from the top and PixelFromWindow is given it counted up from the bottom. In a
// view 200 high, y 0 becomes 199 and y 199 becomes 0.
CanvasPoint CanvasView::PixelOf(const QMouseEvent* event) const {
    const QPoint at = event->position().toPoint();
    return PixelFromWindow(*record(), at.x(), height() - 1 - at.y());
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    if (slot.flags & kBusy) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Kept in view coordinates, before any conversion to image pixels, so that the slack on
    // release is measured on the screen whatever the zoom.
    pressedAt_ = event->position().toPoint();
    if (const int button = ButtonOf(event); button != 0) {
        tools_.ButtonPressed(button, PixelOf(event));
    }
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    if (slot.flags & kBusy) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (const int button = ButtonOf(event); button != 0) {
        // The longer of the two axis distances decides: 3 across and 2 down gives 3, still a
        // click, while 4 across makes a drag.
        const QPoint moved = event->position().toPoint() - pressedAt_;
        tools_.ButtonReleased(button, PixelOf(event), this,
                              std::max(std::abs(moved.x()), std::abs(moved.y())) > kClickSlack);
    }
}

// The wheel scrolls up and down, with Shift (or a sideways wheel) left and
// right; with Ctrl it zooms about the pointer. One notch moves a line step
// (a tenth of the view).
void CanvasView::wheelEvent(QWheelEvent* event) {
    DocumentSlot& slot = *record();
    // Accepted even when nothing is done with it, so that the wheel does not go on to a parent
    // widget.
    event->accept();
    if ((slot.flags & kBusy) || slot.zoom == 0) {
        return;
    }
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // A notch is 120 units. A rest of 50 plus a turn of 100 makes 150: one notch is used and
        // 30 stay. Division rounds toward zero, so turning the other way keeps a negative rest in
        // the same manner.
        wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
        const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        ZoomLevel level = ZoomOf(slot);
        for (int k = 0; k < std::abs(notches); ++k) {
            level = notches > 0 ? NextZoomIn(level) : NextZoomOut(level);
        }
        // Here y stays counted from the top, as Qt gives it, unlike in PixelOf. Until a whole
        // notch has gathered, the level passed on is the present one.
        const QPoint at = event->position().toPoint();
        ZoomCanvasAround(slot, level, at.x(), at.y());
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        delta = QPoint(delta.y() != 0 ? delta.y() : delta.x(), 0);
    }
    // Wheel up shows higher rows and wheel left earlier columns; fine-grained
    // wheels add up until they make whole pixels.
    const int32_t columns = -delta.x() * slot.lineStepX / QWheelEvent::DefaultDeltasPerStep;
    // With a lineStepY of 40, one notch up (120) gives 40 rows and half a notch (60) gives 20.
    const int32_t rows = delta.y() * slot.lineStepY / QWheelEvent::DefaultDeltasPerStep;
    if (columns != 0 || rows != 0) {
        ScrollCanvasBy(slot, columns, rows);
    }
}

// A shortcut (undo among them) may use the history: a stroke under way is
// handed to it first.
bool CanvasView::event(QEvent* event) {
    // Qt sends ShortcutOverride before it runs a matching shortcut, which leaves time to finish
    // the stroke. The base class then handles the event as usual.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::FocusOut) {
        tools_.FinishStroke();
    }
    return Window::event(event);
}

void CanvasViewResized(DocumentSlot& slot, int width, int height) {
    if (!(slot.flags & kLayoutReady) || slot.document == nullptr) {
        return;
    }
    if (slot.zoom >= 1) {
        SetVisibleRange(slot, width, height);
        // The selection and any tracking end with the old layout, and the tool falls back to the
        // one the user chose.
        slot.flags &= ~kSelectionActive;
        slot.flags |= kMenuUpdatePending;
        slot.trackState = 0;
        slot.tool = slot.chosenTool;
    } else {
        slot.flags |= kRefreshPending;
    }
    // Updates the frame, not just the view, so that its whole area is repainted in both modes.
    if (slot.canvasFrame != nullptr) {
        slot.canvasFrame->update();
    }
}

} // namespace kv
