/*
 * Paints the canvas view at the slot's present zoom. Edit mode draws the zoomed display bitmap,
 * fills the rest with black and puts the tracking marks on top; preview mode stretches the bitmap
 * to the preview size. The order matters, because inverted marks need the finished image beneath
 * them. Positions are worked out from the bottom up, as the slot counts rows, and are turned into
 * Qt's top-down rows by PmPainter or by subtracting from the view's height.
 */
#include "canvas_painting.h"

#include "canvas_coordinates.h"
#include "frame_access.h"
#include "image_index.h"
#include "main_window_state.h"
#include "outline_drawing.h"
#include "pm_painter.h"
#include "polygon_shape.h"
#include "status_line.h"
#include "system_services.h"
#include "zoom_levels.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kv {

namespace {

Rgb24 PaletteColour(const DocumentSlot& slot, int32_t index) {
    // The mask keeps the low eight bits: 256 reads entry 0 and -1 reads entry 255. The document
    // must be set, which PaintEditMode checks before it gets here.
    const Rgb& colour = slot.document->globalColours[index & 0xFF];
    return MakeRgb24(colour.red, colour.green, colour.blue);
}

// The shape or selection in window units: a negative extent includes the
// anchor pixel and reaches |extent| pixels the other way.
WindowBox ShapeRectangle(const DocumentSlot& slot) {
    const auto pels = [&](int32_t pixels) { return PelsFromPixels(slot, pixels); };
    WindowBox box{};
    // x0 ends up as the left edge and x1 as the right one, whatever the sign. At 1x with anchor 10
    // and firstColumn 0, extent 3 gives edges 10 and 13 (columns 10 to 12), and extent -3 gives 8
    // and 11 (columns 8 to 10).
    if (slot.extentX >= 0) {
        box.x0 = pels(slot.anchorX - slot.firstColumn);
        box.x1 = pels(slot.anchorX + slot.extentX - slot.firstColumn);
    } else {
        box.x1 = pels(slot.anchorX + 1 - slot.firstColumn);
        box.x0 = pels(slot.anchorX + 1 + slot.extentX - slot.firstColumn);
    }
    // The same for the rows; y0 is the lower edge because rows count upwards.
    if (slot.extentY >= 0) {
        box.y0 = pels(slot.anchorY - slot.firstRow);
        box.y1 = pels(slot.anchorY + slot.extentY - slot.firstRow);
    } else {
        box.y1 = pels(slot.anchorY + 1 - slot.firstRow);
        box.y0 = pels(slot.anchorY + 1 + slot.extentY - slot.firstRow);
    }
    return box;
}

// The ellipse in the anchor's and extents' rectangle.
void DrawShapeEllipse(PmPainter& pm, const DocumentSlot& slot) {
    const CanvasPoint anchor = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
    // The halves keep the extent's sign, so the centre falls on the side the shape reaches to;
    // only the radii are made positive. At 8x an extent of 5 is 40 pels and its half 20.
    const int32_t halfX = PelsFromPixels(slot, slot.extentX) / 2;
    const int32_t halfY = PelsFromPixels(slot, slot.extentY) / 2;
    // A negative extent moves the centre one pel back towards the anchor.
    const PmPoint centre{anchor.x + halfX + (slot.extentX < 0 ? 1 : 0),
                         anchor.y + halfY + (slot.extentY < 0 ? 1 : 0)};
    pm.arc(centre, std::abs(halfX), std::abs(halfY), 0, 360);
}

void DrawClosedOutline(PmPainter& pm, const std::vector<PmPoint>& points) {
    for (size_t k = 0; k < points.size(); ++k) {
        // The remainder joins the last point to the first: four points give 0-1, 1-2, 2-3 and 3-0.
        // An empty list never reaches the division.
        pm.line(points[k], points[(k + 1) % points.size()]);
    }
}

// Draws the inside of the frame that PaintEditMode has just outlined, in the colour it has set.
// Each case must leave the mix at overpaint, as it found it.
void DrawShapePreview(PmPainter& pm, const DocumentSlot& slot, const WindowBox& box) {
    switch (slot.trackState & kTrackKindMask) {
    case kToolPaste: {
        // The clipboard is read at each paint, so the preview follows its present content; without
        // a bitmap just the frame remains.
        const QImage pasted = Services().clipboardBitmap();
        if (!pasted.isNull()) {
            pm.stretchImage(pasted, PmRect{0, 0, pasted.width(), pasted.height()},
                            PmRect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
        }
        break;
    }
    case kToolLine: {
        const CanvasPoint from = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
        // Inverting keeps the line visible over whatever colours lie beneath it.
        pm.setMix(Mix::Invert);
        pm.line({from.x, from.y}, {from.x + PelsFromPixels(slot, slot.extentX),
                                   from.y + PelsFromPixels(slot, slot.extentY)});
        pm.setMix(Mix::Overpaint);
        break;
    }
    case kToolPolygon: {
        const int sides = slot.polygonSides;
        // Checked before the number becomes a vector size, where a negative one would turn into a
        // huge unsigned value.
        if (sides < 1) {
            break;
        }
        std::vector<PixelPoint> vertices(static_cast<size_t>(sides));
        // The box is in window units, so the vertices are too and must not go through
        // WindowFromPixel again.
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
    // Stays inverted for the ellipse, the handle and the turned rectangle, and is put back at the
    // end.
    pm.setMix(Mix::Invert);
    DrawShapeEllipse(pm, slot);
    const CanvasPoint anchor = WindowFromPixel(slot, slot.anchorX, slot.anchorY);
    const PmPoint centre{anchor.x + PelsFromPixels(slot, slot.extentX) / 2,
                         anchor.y + PelsFromPixels(slot, slot.extentY) / 2};
    const CanvasPoint handle =
        WindowFromPixel(slot, slot.pivotX + slot.armX - 2, slot.pivotY + slot.armY - 2);
    pm.line(centre, {handle.x, handle.y});
    // The arm's length is the divisor below; an arm of length 0 has no direction, so the turned
    // rectangle is left out.
    if (slot.armLength != 0) {
        // The corners go round the rectangle in order, as DrawClosedOutline joins neighbours. The
        // 64-bit type keeps the products below from overflowing 32 bits.
        const int64_t corners[4][2] = {{slot.anchorX, slot.anchorY},
                                       {slot.anchorX + slot.extentX, slot.anchorY},
                                       {slot.anchorX + slot.extentX, slot.anchorY + slot.extentY},
                                       {slot.anchorX, slot.anchorY + slot.extentY}};
        std::vector<PmPoint> points;
        for (const auto& corner : corners) {
            const int64_t dx = corner[0] - slot.pivotX;
            const int64_t dy = corner[1] - slot.pivotY;
            // Turns the corner about the pivot, with armX / armLength as cosine and armY /
            // armLength as sine. For arm (0, 5) of length 5, a corner 3 columns right of the pivot
            // (dx = 3, dy = 0) gets x offset 0 and y offset 15 / 5 = 3, so it lands 3 rows above.
            // Multiplying before dividing keeps the precision.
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

// The frames shown through the current one, furthest first so that the
// nearest show strongest; each step away halves what shows of a frame.
std::vector<OnionLayer> OnionLayers(const DocumentSlot& slot) {
    std::vector<OnionLayer> layers;
    if (!(slot.flags & kOnionSkin) || slot.document == nullptr || slot.owner == nullptr) {
        return layers;
    }
    const ViewPreferences preferences = ViewPreferencesOf(slot.owner->settings);
    const GifDocument* doc = slot.document;
    // The longer reach drives the loop, and wanted drops the side with the shorter one: with 1
    // before and 3 after, distances 3 and 2 add later frames only.
    const int reach = std::max(preferences.onionBefore, preferences.onionAfter);
    for (int distance = reach; distance >= 1; --distance) {
        for (const int32_t frame : {slot.currentFrame - distance, slot.currentFrame + distance}) {
            const bool wanted = frame < slot.currentFrame ? distance <= preferences.onionBefore
                                                          : distance <= preferences.onionAfter;
            // An unwanted or negative frame becomes a null image, which the Present test below is
            // there to skip.
            FrameReader pixels = ReadFrame(wanted && frame >= 0 ? NthImage(doc, frame) : nullptr);
            // Layers must have the canvas's size, so that they lie over the display pixel for
            // pixel.
            if (!pixels.Present() || pixels.Width() != doc->canvasWidth ||
                pixels.Height() != doc->canvasHeight) {
                continue;
            }
            // The percentage is first scaled to 255 and then shifted: 50 percent gives 127 at
            // distance 1, 63 at 2 and 31 at 3. The reader is moved into the layer, so pixels must
            // not be used afterwards.
            layers.push_back(
                {std::move(pixels), preferences.onionOpacity * 255 / 100 >> (distance - 1)});
        }
    }
    return layers;
}

bool PixelGridChosen(const DocumentSlot& slot) {
    // Without an owner there are no settings to read, and the pixel grid stays off.
    return slot.owner != nullptr && ViewPreferencesOf(slot.owner->settings).pixelGrid;
}

void PaintEditMode(DocumentSlot& slot, QPainter& painter, int width, int height,
                   ZoomedDisplay& zoomed) {
    // These stay 0 when there is no bitmap, so the black fills below then cover the whole view.
    int coveredWidth = 0;
    int coveredHeight = 0;
    if (slot.displayBitmap != nullptr && !slot.displayBitmap->isNull()) {
        const QImage& display = *slot.displayBitmap;
        // Keeps the range inside the bitmap even where the slot and the bitmap disagree: an
        // endColumn of 120 on a bitmap 100 wide becomes 100.
        VisibleRange range{std::clamp(slot.firstColumn, 0, display.width()),
                           std::clamp(slot.firstRow, 0, display.height()),
                           std::clamp(slot.endColumn, 0, display.width()),
                           std::clamp(slot.endRow, 0, display.height())};
        const ZoomLevel level = ZoomOf(slot);
        const std::vector<OnionLayer> onion = OnionLayers(slot);
        DisplayOverlays overlays;
        overlays.grid = {(slot.flags & kGridShown) != 0, slot.gridStepX, slot.gridStepY};
        overlays.pixelGrid = PixelGridChosen(slot);
        overlays.onion = onion;
        const QImage& image =
            zoomed.render(display, range, DisplayScale{level.zoom, level.zoomOut}, overlays);
        // Source mode copies pixels without blending them with what was there; SourceOver, Qt's
        // default, is put back for the later drawing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The image sits on the bottom edge because firstRow is the lowest visible row: 150 rows
        // in a view 200 high start at y = 50.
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
    // While a shape is being tracked, the pen outline, the rotation and the plain selection frame
    // below are skipped.
    if (slot.trackState & kTrackShapeModes) {
        pm.setMix(Mix::Invert);
        // The frame is as thick as one image pixel, but at least 1 pel, since below 1x a pixel can
        // come to 0.
        DrawBoxOutline(pm, box, kKeepColour, std::max(PelsFromPixels(slot, 1), 1));
        pm.setMix(Mix::Overpaint);
        pm.setColour(PaletteColour(slot, slot.drawColour));
        // With an extent of 0 the box has no area, and the frame alone is shown.
        if (slot.extentX != 0 && slot.extentY != 0) {
            DrawShapePreview(pm, slot, box);
        }
        return;
    }
    const int32_t brush = PelsFromPixels(slot, slot.penSize);
    // The pen's outline appears only when its square is wider than 3 pels: size 1 gets one at 4x
    // but not at 3x.
    if (slot.tool == kToolPencil && brush > 3) {
        // Places the square around the cursor's pixel. Size 3 starts one pixel before it and ends
        // one after; size 4 also starts one before but ends two after.
        const CanvasPoint corner = WindowFromPixel(slot, slot.cursorX - (slot.penSize - 1) / 2,
                                                   slot.cursorY - (slot.penSize - 1) / 2);
        pm.setMix(Mix::Invert);
        pm.outlineBox(PmRect{corner.x, corner.y, brush, brush});
        pm.setMix(Mix::Overpaint);
    }
    if (slot.trackState & kTrackRotation) {
        DrawRotationPreview(pm, slot);
    }
    // The selection's own frame shows only while no tool kind is being tracked.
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
    // A preview of 100 in a view of 300 starts at 100. One that is not positive, or not smaller
    // than the view, takes the whole view.
    if (preview > 0 && preview < view) {
        return {(view - preview) / 2, preview};
    }
    return {0, view};
}

void PaintPreviewMode(DocumentSlot& slot, QPainter& painter, int width, int height) {
    const PreviewSpan across = CentredSpan(slot.previewWidth, width);
    // An odd remainder leaves its extra row at the top: 100 in a view of 301 has 100 rows below
    // and 101 above.
    const PreviewSpan up = CentredSpan(slot.previewHeight, height);
    // In Qt's top-down rows the preview starts up.start rows above the bottom.
    const QRect target(across.start, height - up.start - up.length, across.length, up.length);
    painter.fillRect(QRect(0, 0, width, height), Qt::black);
    if (slot.displayBitmap != nullptr && !slot.displayBitmap->isNull()) {
        // Without smoothing, scaled pixels keep hard edges and no blended colours appear.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, *slot.displayBitmap);
    }
    // Refreshed at each paint in preview mode, even without a bitmap.
    ShowPreviewStatus(slot);
}

} // namespace

void PaintCanvas(DocumentSlot& slot, QPainter& painter, int width, int height,
                 ZoomedDisplay& zoomed) {
    // Levels below 1x also have a zoom of at least 1, their reduction being in zoomOut, so they
    // are painted as edit mode.
    if (slot.zoom >= 1) {
        PaintEditMode(slot, painter, width, height, zoomed);
    } else {
        PaintPreviewMode(slot, painter, width, height);
    }
}

} // namespace kv
