#pragma once
// The "BitmapView" window: the client of the canvas frame. It paints the
// display, takes the scroll bars' commands and the keyboard, runs the canvas
// timer, and follows the pointer. Its state is the document's slot.

#include "canvas_tools.h"
#include "document_slot.h"
#include "window.h"
#include "zoomed_display.h"

#include <QPoint>

namespace kv {

class CanvasView : public RecordWindow<DocumentSlot> {
  public:
    CanvasView(DocumentSlot* slot, QWidget* parent);
    ~CanvasView() override;

    void timer(int id) override;
    void scroll(int scrollBarId, bool vertical, int scrollCommand, int position) override;
    // The document window's commands sent to the canvas go on to it.
    void command(int id) override;

    // The tools' state between mouse messages (the pencil stroke under way).
    CanvasTools& tools() { return tools_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int ButtonOf(const QMouseEvent* event) const;
    CanvasPoint PixelOf(const QMouseEvent* event) const;

    ZoomedDisplay zoomed_;
    CanvasTools tools_;
    QPoint pressedAt_; // where the last button went down, in view coordinates
    int wheelRest_ = 0; // Ctrl+wheel turns short of a notch, kept for the next
};

// The view's part of a resize: in edit mode the visible range keeps its
// top-left corner unless that would show space beyond the image, the scroll
// bars follow, and whatever was being drawn is abandoned; in preview mode
// the display is refreshed. Only while layoutReady is set.
void CanvasViewResized(DocumentSlot& slot, int width, int height);

} // namespace kv
