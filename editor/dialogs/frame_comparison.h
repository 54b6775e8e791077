#pragma once
// Two pictures of one frame side by side, each under its caption: before and
// after an operation that changes how the animation looks (the optimiser's
// lossy coding and colours). Pixels are scaled to fit without smoothing, so
// what the operation changed stays visible.

#include "gif_document.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace kv {

// The picture of image (whole canvas frames on the global palette); a null
// picture when the frame has no pixels.
QImage FramePicture(const GifDocument& doc, const ImageBlock& image);

// The frame of to shown at the moment from's frame of the same position
// starts (frames dropped from to make its frames last longer); none when to
// has no frames.
const ImageBlock* FrameAtSameMoment(const GifDocument& from, const ImageBlock& frame,
                                    const GifDocument& to);

class FrameComparison : public QWidget {
  public:
    FrameComparison(const QString& beforeCaption, const QString& afterCaption, QWidget* parent);

    void setBefore(QImage picture);
    void setAfter(QImage picture); // a null picture leaves that side empty
    const QImage& after() const { return after_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString beforeCaption_;
    QString afterCaption_;
    QImage before_;
    QImage after_;
};

} // namespace kv
