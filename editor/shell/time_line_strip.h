#pragma once
// The strip of the time line ("GTempsView"): a ruler in hundredths and whole
// seconds, one numbered marker per image at the time it starts, an end
// marker at the total, and a scroll bar along the ruler. A click on a marker
// marks that image; dragging the start line of an image (the line under its
// marker) lengthens or shortens the image before it.

#include "document_slot.h"
#include "window.h"

#include <cstdint>

namespace kv {

// At scale s one hundredth of a second is 2 x s pels. The scales are kept in
// hundredths, so that positions and delays come out exact.
int32_t TimeScaleHundredths(int32_t scaleIndex); // 10 for 0.1 ... 500 for 5
double TimeScale(int32_t scaleIndex);
// Pels from a time, truncated; time from pels, rounded down.
int32_t PelsForTime(int32_t hundredths, int32_t scaleIndex);
int32_t TimeForPels(int32_t pels, int32_t scaleIndex);
// The time a strip of this width shows.
int32_t VisibleSpan(int32_t stripWidth, int32_t scaleIndex);
// The texts of the scale spin button, one per scale.
QStringList TimeScaleTexts();

// Strip geometry, from the bottom of the strip.
namespace strip {
constexpr int kScrollBarBottom = 18;
constexpr int kScrollBarHeight = 8;
constexpr int kRulerTop = 26;   // the white band ends here
constexpr int kMarkerBase = 42; // the first marker row
constexpr int kMarkerRowStep = 16;
constexpr int kEndMarkerRowStep = 18;
constexpr int kDragBottom = 5;
constexpr int kDragTop = 42;
constexpr int kDragLimit = 480; // the dragged line stays left of this
} // namespace strip

class TimeLineStrip : public RecordWindow<DocumentSlot> {
  public:
    TimeLineStrip(DocumentSlot* slot, QWidget* parent);

    void scroll(int scrollBarId, bool vertical, int scrollCommand, int position) override;
    // Places the scroll bar along the ruler.
    void placeScrollBar();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Drag {
        int32_t line = 0;  // image whose start line is dragged
        int pressX = 0;    // where the pointer went down
        int pointerX = 0;  // where the pointer (or the keyboard) took it since
        int lineX = 0;     // the line's position when the drag began
        int left = 0;      // the dragged edge stays right of this
        int rightEdge = 0; // where the dragged edge is now
    };
    void beginDrag(int32_t line, int x);
    void moveDrag(int x);
    void endDrag(bool completed);

    Drag drag_;
    int32_t pressedMarker_ = -1;
};

// The image whose marker holds strip point (x, y), from the bottom-left; -1
// when none. Marker rectangles are those of the last paint.
int32_t MarkerAt(const DocumentSlot& slot, int x, int y);
// The image whose start line is at strip point (x, y) (the end marker's line
// is the one after the last image); -1 when none, and the first image's line
// counts as none, since it cannot move.
int32_t StartLineAt(const DocumentSlot& slot, int x, int y);

// Scroll commands of the strip's scroll bar (kv::scroll) on timeScroll.
void ScrollTimeLine(DocumentSlot& slot, int command, int position);
// Scrolls so that the marker of image (from 0) is on the strip, when it is
// not (playback and the other windows move the mark past the edge).
void KeepMarkerInView(DocumentSlot& slot, int32_t image);
// After any change: scrolling goes back to the start when everything fits,
// the scroll bar follows, and the strip is redrawn.
void RefreshTimeLineStrip(DocumentSlot& slot);

} // namespace kv
