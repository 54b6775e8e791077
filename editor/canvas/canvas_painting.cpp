#include "canvas_painting.h"

#include "canvas_coordinates.h"
#include "outline_drawing.h"
#include "pm_painter.h"
#include "polygon_shape.h"
#include "status_line.h"
#include "system_services.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kv {

namespace {

Rgb24 PaletteColour(const DocumentSlot& slot, int32_t index) {
    const Rgb& colour = slot.document->globalColours[index & 0xFF];
    return MakeRgb24(colour.red, colour.green, colour.blue);
}

// The shape or selection in window units: a negative extent includes the
// anchor pixel and reaches |extent| pixels the other way.
WindowBox ShapeRectangle(const DocumentSlot& slot) {
    const int32_t z = slot.zoom;
    WindowBox box{};
    if (slot.extentX >= 0) {
        box.x0 = (slot.anchorX - slot.firstColumn) * z;
        box.x1 = box.x0 + slot.extentX * z;
    } else {
        box.x1 = (slot.anchorX + 1 - slot.firstColumn) * z;
        box.x0 = box.x1 + slot.extentX * z;
    }
    if (slot.extentY >= 0) {
        box.y0 = (slot.anchorY - slot.firstRow) * z;
        box.y1 = box.y0 + slot.extentY * z;
    } else {
        box.y1 = (slot.anchorY + 1 - slot.firstRow) * z;
        box.y0 = box.y1 + slot.extentY * z;
    }
    return box;
}

// The ellipse in the anchor's and extents' rectangle.
void DrawShapeEllipse(PmPainter& pm, const DocumentSlot& slot) {
    const int32_t z = slot.zoom;
    const CanvasPoint anchor = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
    const int32_t halfX = slot.extentX * z / 2;
    const int32_t halfY = slot.extentY * z / 2;
    const PmPoint centre{anchor.x + halfX + (slot.extentX < 0 ? 1 : 0),
                         anchor.y + halfY + (slot.extentY < 0 ? 1 : 0)};
    pm.arc(centre, std::abs(halfX), std::abs(halfY), 0, 360);
}

void DrawClosedOutline(PmPainter& pm, const std::vector<PmPoint>& points) {
    for (size_t k = 0; k < points.size(); ++k) {
        pm.line(points[k], points[(k + 1) % points.size()]);
    }
}

void DrawShapePreview(PmPainter& pm, const DocumentSlot& slot, const WindowBox& box) {
    const int32_t z = slot.zoom;
    switch (slot.trackState & kTrackKindMask) {
    case kToolPaste: {
        const QImage pasted = Services().clipboardBitmap();
        if (!pasted.isNull()) {
            pm.stretchImage(pasted, PmRect{0, 0, pasted.width(), pasted.height()},
                            PmRect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
        }
        break;
    }
    case kToolLine: {
        const CanvasPoint from = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
        pm.setMix(Mix::Invert);
        pm.line({from.x, from.y}, {from.x + slot.extentX * z, from.y + slot.extentY * z});
        pm.setMix(Mix::Overpaint);
        break;
    }
    case kToolPolygon: {
        const int sides = slot.polygonSides;
        if (sides < 1) {
            break;
        }
        std::vector<PixelPoint> vertices(static_cast<size_t>(sides));
        PolygonVertices(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, slot.polygonAngle, sides,
                        vertices.data());
        std::vector<PmPoint> points;
        for (const PixelPoint& v : vertices) {
            points.push_back({static_cast<int>(v.x), static_cast<int>(v.y)});
        }
        DrawClosedOutline(pm, points);
        break;
    }
    case kToolEllipse:
        DrawShapeEllipse(pm, slot);
        break;
    default: // text boxes and selections show only their frame
        break;
    }
}

// The selection ellipse, the handle from its centre, and the selection
// rectangle turned by the handle about the pivot.
void DrawRotationPreview(PmPainter& pm, const DocumentSlot& slot) {
    pm.setMix(Mix::Invert);
    DrawShapeEllipse(pm, slot);
    const int32_t z = slot.zoom;
    const CanvasPoint anchor = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
    const PmPoint centre{anchor.x + slot.extentX * z / 2, anchor.y + slot.extentY * z / 2};
    const CanvasPoint handle =
        WindowFromPixel(slot, slot.pivotX + slot.armX - 2, slot.pivotY + slot.armY - 2);
    pm.line(centre, {handle.x, handle.y});
    if (slot.armLength != 0) {
        const int64_t corners[4][2] = {{slot.anchorX, slot.anchorY},
                                       {slot.anchorX + slot.extentX, slot.anchorY},
                                       {slot.anchorX + slot.extentX, slot.anchorY + slot.extentY},
                                       {slot.anchorX, slot.anchorY + slot.extentY}};
        std::vector<PmPoint> points;
        for (const auto& corner : corners) {
            const int64_t dx = corner[0] - slot.pivotX;
            const int64_t dy = corner[1] - slot.pivotY;
            const int64_t x = (dx * slot.armX - dy * slot.armY) / slot.armLength + slot.pivotX;
            const int64_t y = (dx * slot.armY + dy * slot.armX) / slot.armLength + slot.pivotY;
            const CanvasPoint p =
                WindowFromPixel(slot, static_cast<int32_t>(x), static_cast<int32_t>(y));
            points.push_back({p.x, p.y});
        }
        DrawClosedOutline(pm, points);
    }
    pm.setMix(Mix::Overpaint);
}

void PaintEditMode(DocumentSlot& slot, QPainter& painter, int width, int height,
                   ZoomedDisplay& zoomed) {
    const int32_t z = slot.zoom;
    int coveredWidth = 0;
    int coveredHeight = 0;
    if (slot.displayBitmap != nullptr && !slot.displayBitmap->isNull()) {
        const QImage& display = *slot.displayBitmap;
        VisibleRange range{std::clamp(slot.firstColumn, 0, display.width()),
                           std::clamp(slot.firstRow, 0, display.height()),
                           std::clamp(slot.endColumn, 0, display.width()),
                           std::clamp(slot.endRow, 0, display.height())};
        const GridDots grid{(slot.flags & kGridShown) != 0, slot.gridStepX, slot.gridStepY};
        const QImage& image = zoomed.render(display, range, z, grid);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, height - image.height()), image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        coveredWidth = image.width();
        coveredHeight = image.height();
    }
    // Black where the image does not reach: right of it, and above it.
    painter.fillRect(QRect(coveredWidth, 0, width - coveredWidth, height), Qt::black);
    painter.fillRect(QRect(0, 0, width, height - coveredHeight), Qt::black);
    if (slot.document == nullptr) {
        return;
    }

    PmPainter pm(painter, height);
    const WindowBox box = ShapeRectangle(slot);
    if (slot.trackState & kTrackShapeModes) {
        pm.setMix(Mix::Invert);
        DrawBoxOutline(pm, box, kKeepColour, z);
        pm.setMix(Mix::Overpaint);
        pm.setColour(PaletteColour(slot, slot.drawColour));
        if (slot.extentX != 0 && slot.extentY != 0) {
            DrawShapePreview(pm, slot, box);
        }
        return;
    }
    if (slot.tool == kToolPencil && slot.penSize * z > 3) {
        const CanvasPoint corner = WindowFromPixel(slot, slot.cursorX - (slot.penSize - 1) / 2,
                                                   slot.cursorY - (slot.penSize - 1) / 2);
        pm.setMix(Mix::Invert);
        pm.outlineBox(PmRect{corner.x, corner.y, slot.penSize * z, slot.penSize * z});
        pm.setMix(Mix::Overpaint);
    }
    if (slot.trackState & kTrackRotation) {
        DrawRotationPreview(pm, slot);
    }
    if ((slot.trackState & kTrackKindMask) == 0 && (slot.flags & kSelectionActive)) {
        pm.setMix(Mix::Invert);
        DrawBoxOutline(pm, box, kKeepColour, 0);
        pm.setMix(Mix::Overpaint);
    }
}

// The preview size along one axis of the view: its extent and where it
// starts; a preview larger than the view is squeezed into it.
struct PreviewSpan {
    int start;
    int length;
};

PreviewSpan CentredSpan(int32_t preview, int view) {
    if (preview > 0 && preview < view) {
        return {(view - preview) / 2, preview};
    }
    return {0, view};
}

void PaintPreviewMode(DocumentSlot& slot, QPainter& painter, int width, int height) {
    const PreviewSpan across = CentredSpan(slot.previewWidth, width);
    const PreviewSpan up = CentredSpan(slot.previewHeight, height);
    // In Qt's top-down rows the preview starts up.start rows above the bottom.
    const QRect target(across.start, height - up.start - up.length, across.length, up.length);
    painter.fillRect(QRect(0, 0, width, height), Qt::black);
    if (slot.displayBitmap != nullptr && !slot.displayBitmap->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, *slot.displayBitmap);
    }
    ShowPreviewStatus(slot);
}

} // namespace

void PaintCanvas(DocumentSlot& slot, QPainter& painter, int width, int height,
                 ZoomedDisplay& zoomed) {
    if (slot.zoom >= 1) {
        PaintEditMode(slot, painter, width, height, zoomed);
    } else {
        PaintPreviewMode(slot, painter, width, height);
    }
}

} // namespace kv
