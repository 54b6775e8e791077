#pragma once
// The magnifier ("GLoupe"): the 9 x 9 image pixels around the cursor, each
// as a 10 x 10 square, taken from the canvas's display bitmap so that
// protected pixels show in their contrast colours.

#include "document_slot.h"
#include "pm_rect.h"
#include "window.h"

#include <QImage>

namespace kv {

constexpr int kMagnifierSide = 90;

// What the magnifier shows: the image pixels of source stretched onto target
// (window units); the rest of the window is black. Both are empty when the
// cursor is off the image.
struct MagnifierView {
    PmRect source;
    PmRect target;
};
MagnifierView MagnifierViewOf(int cursorX, int cursorY, int canvasWidth, int canvasHeight);

class MagnifierWindow : public RecordWindow<DocumentSlot> {
  public:
    MagnifierWindow(DocumentSlot* slot, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void draw(QImage& image) const;

    // Drawn while the document window is active and shown again unchanged
    // while it is not, as the screen would keep it.
    QImage shown_;
};

// Creates the magnifier, 90 x 90, as a child of parent (the document
// window's client) and stores it in the slot.
Window* CreateMagnifierWindow(DocumentSlot* slot, QWidget* parent);

} // namespace kv
