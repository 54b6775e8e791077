/*
 * Turns frames into pictures, matches frames between two versions of an animation by their time,
 * and paints two pictures next to each other. A caller finds the counterpart of a frame with
 * FrameAtSameMoment, converts both with FramePicture and hands them to the widget's setters. The
 * setters store the picture and schedule a repaint; the scaling is done in paintEvent, so it
 * follows the widget's current size.
 */
#include "frame_comparison.h"

#include "frame_access.h"
#include "indexed_image.h"

#include <QPainter>

namespace kv {

QImage FramePicture(const GifDocument& doc, const ImageBlock& image) {
    const FrameReader frame = ReadFrame(image);
    if (!frame.Present()) {
        return {};
    }
    // The copy leaves the frame free to be packed again once the view goes.
    return IndexedImageFromBottomUp(frame.Pixels(), int(frame.Width()), int(frame.Height()),
                                    int(frame.Width()),
                                    reinterpret_cast<const uint8_t*>(doc.globalColours))
        .copy();
}

// With delays 10, 10, 10 in from, the third frame starts at 20; in to with delays 10, 20 the
// frames start at 0 and 10, so the second is returned. The frame is recognised by its address, so
// it has to be an element of from itself, not a copy.
const ImageBlock* FrameAtSameMoment(const GifDocument& from, const ImageBlock& frame,
                                    const GifDocument& to) {
    uint64_t moment = 0;
    for (const ImageBlock* image : Images(from)) {
        if (image == &frame) {
            break;
        }
        moment += image->delay;
    }
    const ImageBlock* shown = nullptr;
    uint64_t start = 0;
    for (const ImageBlock* image : Images(to)) {
        // The comparison is strict, so a frame starting exactly at the moment is still taken.
        // After a frame with delay 0 the next one starts at the same moment and wins.
        if (shown != nullptr && start > moment) {
            break;
        }
        shown = image;
        start += image->delay;
    }
    return shown;
}

FrameComparison::FrameComparison(const QString& beforeCaption, const QString& afterCaption,
                                 QWidget* parent)
    : QWidget(parent), beforeCaption_(beforeCaption), afterCaption_(afterCaption) {}

void FrameComparison::setBefore(QImage picture) {
    before_ = std::move(picture);
    update();
}

void FrameComparison::setAfter(QImage picture) {
    after_ = std::move(picture);
    update();
}

void FrameComparison::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int gap = 8;
    const int captionHeight = fontMetrics().height();
    // A width of 208 gives two halves of 100, the right one starting at 108.
    const int half = (width() - gap) / 2;
    const QImage* pictures[] = {&before_, &after_};
    const QString* captions[] = {&beforeCaption_, &afterCaption_};
    for (int side = 0; side < 2; ++side) {
        const QRect box(side * (half + gap), 0, half, height());
        painter.drawText(QRect(box.left(), 0, box.width(), captionHeight), Qt::AlignCenter,
                         *captions[side]);
        const QRect area(box.left(), captionHeight + 2, box.width(),
                         box.height() - captionHeight - 2);
        painter.fillRect(area, palette().dark());
        const QImage& picture = *pictures[side];
        // A side without a picture keeps its caption and dark background.
        if (picture.isNull() || area.isEmpty()) {
            continue;
        }
        QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        // A very flat picture can scale to nothing: 1000 by 1 in an area of 100 by 100 becomes 100
        // by 0. The minimum of one pixel keeps it visible.
        size = size.boundedTo(area.size()).expandedTo(QSize(1, 1));
        // Centres the picture: 200 by 100 in an area of 100 by 100 is drawn 100 by 50, 25 pixels
        // below the area's top.
        const QRect target(area.left() + (area.width() - size.width()) / 2,
                           area.top() + (area.height() - size.height()) / 2, size.width(),
                           size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, picture);
    }
}

} // namespace kv
