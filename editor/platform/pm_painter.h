#pragma once
// Drawing with bottom-left coordinates on any paint device: boxes, lines,
// pels, elliptic arcs and text, each either overpainting a colour or
// inverting what is there (an XOR with white, so drawing twice restores),
// and nearest-neighbour stretching of bitmaps (stretching never smooths).

#include "pm_rect.h"
#include "rgb24.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace kv {

enum class Mix { Overpaint, Invert };

class PmPainter {
  public:
    explicit PmPainter(QPaintDevice* device); // height taken from the device
    PmPainter(QPainter& painter, int height); // draws through an open painter
    ~PmPainter();
    PmPainter(const PmPainter&) = delete;
    PmPainter& operator=(const PmPainter&) = delete;

    int height() const { return height_; }
    QPainter& qt() { return *painter_; }

    void setMix(Mix mix) { mix_ = mix; }
    Mix mix() const { return mix_; }
    void setColour(Rgb24 colour) { colour_ = colour; }

    // Rectangles cover x..x+cx-1, y..y+cy-1.
    void fillBox(const PmRect& rect);
    void outlineBox(const PmRect& rect); // one pel wide, inside the rectangle
    // Both end points are drawn.
    void line(PmPoint from, PmPoint to);
    void setPel(PmPoint point);
    // The arc of the ellipse with radii rx, ry around centre, from start
    // degrees counter-clockwise over sweep degrees (0 = to the right).
    void arc(PmPoint centre, int rx, int ry, double startDegrees, double sweepDegrees);
    // Text with its baseline starting at origin.
    void text(PmPoint origin, const QString& text, const QFont& font);

    // image drawn at natural size with its lower-left corner at origin.
    void drawImage(PmPoint origin, const QImage& image);
    // The part source (in the image's own bottom-left coordinates) stretched
    // onto target, each target pel taking the nearest source pel.
    void stretchImage(const QImage& image, const PmRect& source, const PmRect& target);

  private:
    void begin();
    QRect toQt(const PmRect& rect) const { return ToQtGeometry(rect, height_); }
    QPoint toQt(PmPoint point) const { return ToQtPoint(point, height_); }

    QPainter own_;
    QPainter* painter_;
    int height_;
    Mix mix_ = Mix::Overpaint;
    Rgb24 colour_ = 0;
};

} // namespace kv
