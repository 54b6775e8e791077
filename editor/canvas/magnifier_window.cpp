/*
 * Shows the surroundings of the cursor enlarged ten times, with the cursor's own pixel outlined in
 * the middle. MagnifierViewOf works out which image pixels go where, and draw stretches them from
 * the display bitmap into an image. paintEvent draws that image afresh while the document is
 * active and otherwise shows the last one again.
 */
#include "magnifier_window.h"

#include "main_window_state.h"
#include "pm_painter.h"
#include "tivala_messages.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

constexpr int kZoom = 10;
constexpr int kReach = 4; // pixels shown left of and below the cursor's

} // namespace

MagnifierView MagnifierViewOf(int cursorX, int cursorY, int canvasWidth, int canvasHeight) {
    // One axis: the source span around the cursor cut to the image, and the
    // target span that keeps each pixel 10 units wide at its place.
    auto axis = [](int cursor, int size, int& from, int& count, int& targetFrom, int& targetCount) {
        // Cursor 1 on an axis of 100 pixels gives pixels 0 to 5: from 0, count 6, target 30 to 90,
        // with the first 30 units left black. The 64-bit sums cannot overflow for cursors near the
        // limits of int.
        const int64_t first = std::max<int64_t>(int64_t(cursor) - kReach, 0);
        const int64_t end = std::min<int64_t>(int64_t(cursor) + kReach + 1, size);
        if (end <= first) {
            from = count = targetFrom = targetCount = 0;
            return;
        }
        from = int(first);
        count = int(end - first);
        targetFrom = int((first - cursor + kReach) * kZoom);
        targetCount = count * kZoom;
    };
    MagnifierView view;
    axis(cursorX, canvasWidth, view.source.x, view.source.cx, view.target.x, view.target.cx);
    axis(cursorY, canvasHeight, view.source.y, view.source.cy, view.target.y, view.target.cy);
    // A span empty on one axis empties the whole view, so that source and target are either both
    // usable or both empty.
    if (view.source.cx == 0 || view.source.cy == 0)
        view = MagnifierView{};
    return view;
}

MagnifierWindow::MagnifierWindow(DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>("GLoupe", slot, parent) {}

void MagnifierWindow::paintEvent(QPaintEvent*) {
    const DocumentSlot& slot = *record();
    // The first paint has no kept image and draws one even while the document is inactive.
    if ((slot.flags & kDocumentActive) != 0 || shown_.isNull()) {
        shown_ = QImage(kMagnifierSide, kMagnifierSide, QImage::Format_RGB32);
        draw(shown_);
    }
    // Aligned with the bottom edge of the window, whatever its height.
    QPainter(this).drawImage(0, height() - shown_.height(), shown_);
}

void MagnifierWindow::draw(QImage& image) const {
    const DocumentSlot& slot = *record();
    {
        PmPainter painter(&image);
        painter.setColour(colours::kBlack);
        painter.fillBox({0, 0, kMagnifierSide, kMagnifierSide});
        const QImage* bitmap = slot.displayBitmap;
        if (bitmap != nullptr && !bitmap->isNull() && slot.document != nullptr) {
            // Takes the smaller of canvas and bitmap size, so that the source stays inside the
            // bitmap when the two differ.
            const MagnifierView view =
                MagnifierViewOf(slot.cursorX, slot.cursorY,
                                std::min<int>(int(slot.document->canvasWidth), bitmap->width()),
                                std::min<int>(int(slot.document->canvasHeight), bitmap->height()));
            painter.stretchImage(*bitmap, view.source, view.target);
        }
        painter.setMix(Mix::Invert);
        // The cursor's pixel always lands at kReach * kZoom = 40 on both axes, so the outline has
        // a fixed place.
        painter.outlineBox({4 * kZoom, 4 * kZoom, kZoom, kZoom});
    }
}

void MagnifierWindow::mouseMoveEvent(QMouseEvent* event) {
    const DocumentSlot& slot = *record();
    // The hint is set only while panel hints are on and the document is inactive.
    if (slot.owner != nullptr && (slot.owner->hintsOn & kPanelHints) != 0 &&
        (slot.flags & kDocumentActive) == 0)
        slot.owner->hintNumber = MSG_HINT_MAGNIFIER;
    RecordWindow<DocumentSlot>::mouseMoveEvent(event);
}

Window* CreateMagnifierWindow(DocumentSlot* slot, QWidget* parent) {
    auto* window = new MagnifierWindow(slot, parent);
    window->resize(kMagnifierSide, kMagnifierSide);
    slot->magnifierWindow = window;
    return window;
}

} // namespace kv
