#pragma once
// A canvas in a document slot: the slot fixture's document with a canvas
// created in its parent, laid out as the document window lays it out (the
// canvas area given here), the display built, and the timer stopped so that
// tests tick it themselves.

#include "canvas.h"
#include "canvas_timer.h"
#include "document_slot_fixture.h"
#include "fake_catalogue.h"
#include "frame_window.h"
#include "pm_rect.h"
#include "scripted_system_services.h"
#include "system_metrics.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv::test {

class CanvasFixture : public ::testing::Test {
  protected:
    CanvasFixture(uint32_t width = 40, uint32_t height = 30,
                  const std::vector<uint16_t>& delays = {10, 20, 30})
        : fx(width, height, delays) {
        fx.parent.show();
    }

    // What the frame draws around the view: the canvas area holding a view
    // of w x h is (w + extraWidth) x (h + extraHeight).
    static int extraWidth() {
        const SystemMetrics& m = CurrentSystemMetrics();
        return 2 * m.borderWidth + m.vScrollWidth;
    }
    static int extraHeight() {
        const SystemMetrics& m = CurrentSystemMetrics();
        return 2 * m.borderHeight + m.titleBarHeight + m.hScrollHeight;
    }

    // Creates the canvas at zoom with the given canvas area and builds the
    // display, as the document window and the first tick do.
    void create(int zoom, int areaWidth = 400, int areaHeight = 300) {
        create(ZoomLevel{int16_t(zoom), 1}, areaWidth, areaHeight);
    }
    void create(ZoomLevel level, int areaWidth = 400, int areaHeight = 300) {
        area_ = {areaWidth, areaHeight};
        fx.host.layOut = [this] {
            const CanvasAreaSize size = FitCanvasToArea(fx.slot, area_.width, area_.height);
            fx.slot.canvasFrame->setPmGeometry(
                PmRect{0, fx.parent.height() - size.height, size.width, size.height});
            fx.slot.canvasFrame->show();
        };
        CreateCanvas(fx.slot, &fx.parent);
        SetZoomLevel(fx.slot, level);
        tick();
    }

    void tick() {
        CanvasTick(fx.slot);
        StopCanvasTimer(fx.slot); // no tick of its own during the test
    }

    // The view as painted, and one of its pels in window coordinates
    // (origin bottom-left).
    QImage shot() const { return fx.slot.canvasView->grab().toImage(); }
    static QRgb pel(const QImage& image, int x, int y) {
        return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF;
    }
    // The colour of palette entry i, as the fixture's palette has it.
    static QRgb paletteColour(int i) { return qRgb(i, 255 - i, i / 2) & 0xFFFFFF; }
    static QRgb inverted(QRgb colour) { return (colour ^ 0xFFFFFF) & 0xFFFFFF; }

    ScopedScriptedServices scripted;
    FakeCatalogue catalogue;
    DocumentSlotFixture fx;

  private:
    CanvasAreaSize area_{};
};

} // namespace kv::test
