#pragma once
// The time line's view ("TempsView"): the control column on the left (the
// three delay buttons, the scale, the image number and the delay) and the
// strip on the right. It takes the time line's commands and the controls'
// notifications; other commands go on to the document window.

#include "document_slot.h"
#include "window.h"

namespace kv {

class TimeLineStrip;

class TimeLineView : public RecordWindow<DocumentSlot> {
  public:
    TimeLineView(DocumentSlot* slot, QWidget* parent);
    ~TimeLineView() override;

    void command(int id) override;
    void control(int id, int notification) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void createControls();
    // After every change: the delay shown is the marked image's, and the
    // strip is redrawn.
    void showMarkedDelay();

    TimeLineStrip* strip_ = nullptr;
};

} // namespace kv
