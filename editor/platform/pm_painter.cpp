/*
 * Maps bottom-left coordinates to Qt's top-down ones in each drawing call and keeps smoothing off.
 * Either constructor leaves painter_ pointing to the QPainter in use, the object's own or a
 * borrowed one. Shapes and text take their mode and pen from mix_ and colour_ through ApplyMix
 * just before drawing, so the setters only store values; images are drawn source-over whatever the
 * mix.
 */
#include "pm_painter.h"

#include <QPaintDevice>
#include <vector>

namespace kv {

PmPainter::PmPainter(QPaintDevice* device)
    : own_(device), painter_(&own_), height_(device->height()) {
    begin();
}

PmPainter::PmPainter(QPainter& painter, int height) : painter_(&painter), height_(height) {
    // Saved before begin changes the render hints, so the destructor can hand the borrowed painter
    // back with its pen, font and modes as they were.
    painter_->save();
    begin();
}

PmPainter::~PmPainter() {
    if (painter_ != &own_) {
        painter_->restore();
    }
}

void PmPainter::begin() {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

namespace {

// Inverting is an XOR with white: what is drawn twice disappears.
void ApplyMix(QPainter& painter, Mix mix, Rgb24 colour) {
    if (mix == Mix::Invert) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // The colour that was set has no effect while inverting. A pel of 0x102030 becomes
        // 0xEFDFCF and returns to 0x102030 at the second XOR.
        colour = colours::kWhite;
    } else {
        // Set each time, because an earlier inverted call leaves its raster operation on the
        // painter.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    QPen pen(ToQColor(colour));
    pen.setWidth(0); // cosmetic: one pel whatever the transformation
    // A flat cap would leave out the end point of the line.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void PmPainter::fillBox(const PmRect& rect) {
    if (rect.cx <= 0 || rect.cy <= 0) {
        return;
    }
    ApplyMix(*painter_, mix_, colour_);
    // The colour is read back from the pen because ApplyMix may have replaced it with white.
    painter_->fillRect(toQt(rect), painter_->pen().color());
}

void PmPainter::outlineBox(const PmRect& rect) {
    if (rect.cx <= 0 || rect.cy <= 0) {
        return;
    }
    // Four disjoint strips, so that an inverted outline touches every pel once.
    fillBox({rect.x, rect.y, rect.cx, 1});
    // In a box one pel high the top and bottom strips are the same, and inverting it twice would
    // make it vanish.
    if (rect.cy > 1) {
        fillBox({rect.x, rect.y + rect.cy - 1, rect.cx, 1});
    }
    // The sides leave out the corner rows already drawn: a 5 by 4 box gets two rows of 5 and two
    // sides of 2, 14 pels in all.
    if (rect.cy > 2) {
        fillBox({rect.x, rect.y + 1, 1, rect.cy - 2});
        if (rect.cx > 1) {
            fillBox({rect.x + rect.cx - 1, rect.y + 1, 1, rect.cy - 2});
        }
    }
}

void PmPainter::line(PmPoint from, PmPoint to) {
    ApplyMix(*painter_, mix_, colour_);
    if (from == to) {
        painter_->drawPoint(toQt(from));
        return;
    }
    painter_->drawLine(toQt(from), toQt(to));
}

void PmPainter::setPel(PmPoint point) {
    fillBox({point.x, point.y, 1, 1});
}

void PmPainter::arc(PmPoint centre, int rx, int ry, double startDegrees, double sweepDegrees) {
    ApplyMix(*painter_, mix_, colour_);
    const QPoint c = toQt(centre);
    // Qt takes arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    painter_->drawArc(QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry),
                      static_cast<int>(startDegrees * 16), static_cast<int>(sweepDegrees * 16));
}

void PmPainter::text(PmPoint origin, const QString& text, const QFont& font) {
    ApplyMix(*painter_, mix_, colour_);
    painter_->setFont(font);
    painter_->drawText(toQt(origin), text);
}

void PmPainter::drawImage(PmPoint origin, const QImage& image) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Qt wants the upper-left corner: with height_ 100, origin.y 10 and an image 20 high, the top
    // row is 70 and the lowest is 89, which is y 10 from the bottom.
    painter_->drawImage(QPoint(origin.x, height_ - origin.y - image.height()), image);
}

void PmPainter::stretchImage(const QImage& image, const PmRect& source, const PmRect& target) {
    if (source.cx <= 0 || source.cy <= 0 || target.cx <= 0 || target.cy <= 0) {
        return;
    }
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect from = ToQtGeometry(source, image.height());
    if (source.cx == target.cx && source.cy == target.cy) {
        painter_->drawImage(toQt(target).topLeft(), image, from);
        return;
    }
    // Nearest neighbour done here rather than by the paint engine, so the
    // pel mapping is exact and counted from the bottom-left corner: target
    // pel t takes source pel t * source / target.
    const QImage part = image.copy(from).convertToFormat(QImage::Format_RGB32);
    QImage stretched(target.cx, target.cy, QImage::Format_RGB32);
    // The column mapping is the same for each row, so it is worked out once, with a 64-bit product
    // that cannot overflow. Stretching 3 columns to 6 reads 0, 0, 1, 1, 2, 2.
    std::vector<int> columnOf(static_cast<size_t>(target.cx));
    for (int tx = 0; tx < target.cx; ++tx) {
        columnOf[static_cast<size_t>(tx)] =
            static_cast<int>(static_cast<int64_t>(tx) * source.cx / target.cx);
    }
    for (int ty = 0; ty < target.cy; ++ty) {
        const int fromBottom = target.cy - 1 - ty;
        const int sourceFromBottom =
            static_cast<int>(static_cast<int64_t>(fromBottom) * source.cy / target.cy);
        const auto* in =
            reinterpret_cast<const QRgb*>(part.constScanLine(source.cy - 1 - sourceFromBottom));
        auto* out = reinterpret_cast<QRgb*>(stretched.scanLine(ty));
        for (int tx = 0; tx < target.cx; ++tx) {
            out[tx] = in[columnOf[static_cast<size_t>(tx)]];
        }
    }
    painter_->drawImage(toQt(target).topLeft(), stretched);
}

} // namespace kv
