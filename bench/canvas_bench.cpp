/*
 * Times how long the canvas takes to paint its view and to rebuild its display, using a generated
 * three-frame document and no visible window. RunCanvasBench puts together by hand what the canvas
 * needs: a slot, a host, an owner with settings, and a parent widget. It then measures the plain
 * view, frame changes, the onion skin and the largest zoom on that one slot, so each stage starts
 * from the zoom, frame and flags the stage before left. TimeRepaint also checks a painted pixel,
 * so that a blank or misplaced view fails instead of giving a good time.
 */
#include "canvas_bench.h"

#include "canvas.h"
#include "canvas_timer.h"
#include "display_bitmap.h"
#include "document_host.h"
#include "frame_access.h"
#include "frame_window.h"
#include "gif_document.h"
#include "image_index.h"
#include "main_window_state.h"
#include "measure.h"
#include "settings_block.h"
#include "system_metrics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kv::bench {

namespace {

constexpr int kRuns = 21;
constexpr uint32_t kSide = 1000;
// The frame spans 4000 pixels each way at this zoom, more than the view, so the picture fills it.
constexpr int kZoom = 4;
constexpr int kLargestZoom = 32;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// The document window as far as the canvas needs one: frames by number, and
// a layout that gives the canvas a 1920 x 1080 view.
class BenchHost : public DocumentHost {
  public:
    explicit BenchHost(DocumentSlot& slot) : slot_(slot) {}
    void Command(int) override {}
    void LayOut() override {
        const SystemMetrics& m = CurrentSystemMetrics();
        // Borders, scroll bars and the title bar are added so that what remains inside them is the
        // view size RunCanvasBench insists on.
        const CanvasAreaSize size =
            FitCanvasToArea(slot_, kViewWidth + 2 * m.borderWidth + m.vScrollWidth,
                            kViewHeight + 2 * m.borderHeight + m.titleBarHeight + m.hScrollHeight);
        slot_.canvasFrame->setPmGeometry({0, 0, size.width, size.height});
        slot_.canvasFrame->show();
    }
    void FitWindowToContents() override {}
    void ResizeBy(int32_t, int32_t) override {}
    void UpdateDocumentMenu() override {}
    void SetMenuItemEnabled(int, bool) override {}
    void SetMenuItemChecked(int, bool) override {}
    void SelectBlockListLine(int32_t) override {}
    void FocusCanvas() override {}
    ImageBlock* SelectFrameByIndex(int32_t index) override {
        slot_.currentImage = NthImage(slot_.document, index);
        slot_.frameDelay = DisplayDelay(slot_.currentImage);
        return slot_.currentImage;
    }
    void DocumentChanged() override {}

  private:
    // Held by reference: the slot must outlive the host.
    DocumentSlot& slot_;
};

DocumentPtr PatternDocument() {
    DocumentPtr doc = NewDocument("canvas-bench.gif");
    doc->canvasWidth = kSide;
    doc->canvasHeight = kSide;
    for (int i = 0; i < 256; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(i), uint8_t(i * 7), uint8_t(255 - i)};
    }
    for (int f = 0; f < 3; ++f) {
        BlockPtr<ImageBlock> image = NewCanvasImage(*doc);
        const FrameWriter frame = WriteFrame(*image);
        for (size_t p = 0; p < frame.Size(); ++p) {
            // Neighbouring pixels differ by 31 and successive frames by 5, so a frame change
            // alters every pixel. Pixel 1000 of frame 1 is 31022 & 0xFF, which is 46.
            frame.Pixels()[p] = uint8_t((p * 31 + p / kSide * 17 + size_t(f) * 5) & 0xFF);
        }
        // The release gives up ownership, so the BlockPtr does not free a block the document now
        // holds.
        InsertBlock(doc.get(), image.release(), doc->last);
    }
    return doc;
}

// The median time of painting the view into an image; false unless the
// view's bottom-left pixel shows the colour the view's origin names (its
// second pel: the first may be the pixel grid's line).
bool TimeRepaint(DocumentSlot& slot, QWidget* view, double& milliseconds) {
    QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);
    milliseconds = MedianMilliseconds(kRuns, [&] { view->render(&target); });
    // The buffer's rows count from the bottom while the bitmap's count from the top, hence the
    // flipped row below. With firstRow 0, buffer row 0 is bitmap row 999 and the view's lowest
    // line.
    const size_t origin = size_t(slot.firstRow) * kSide + size_t(slot.firstColumn);
    const Rgb& corner = slot.document->globalColours[slot.displayBitmap->pixelIndex(
        slot.firstColumn, int(kSide) - 1 - slot.firstRow)];
    // First the buffer must hold the current frame's own index, then the painted pixel its colour;
    // the masks drop alpha from the comparison.
    return slot.displayBuffer[origin] == ReadFrame(*slot.currentImage).Pixels()[origin] &&
           (target.pixel(1, view->height() - 1) & 0xFFFFFF) ==
               (qRgb(corner.red, corner.green, corner.blue) & 0xFFFFFF);
}

} // namespace

bool RunCanvasBench() {
    // Qt chooses its platform plugin when the application object is built, so this must come
    // first. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps references to argc and argv, so these locals must live as long as it
    // does.
    int argc = 1;
    char name[] = "kv_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    auto slot = std::make_unique<DocumentSlot>();
    const DocumentPtr document = PatternDocument();
    slot->document = document.get();
    BenchHost host(*slot);
    slot->host = &host;
    // The painting aids are the user's: the pixel grid on, and the onion
    // skin's frame before and after at 30 %.
    auto owner = std::make_unique<MainWindowState>();
    owner->settings = DefaultSettings();
    SetViewPreferences(owner->settings, ViewPreferences{true, 1, 1, 30});
    slot->owner = owner.get();
    slot->gridStepX = slot->gridStepY = 2;
    slot->frameCount = 3;
    auto parent = std::make_unique<QWidget>();
    parent->resize(kViewWidth + 100, kViewHeight + 100);
    parent->show();
    CreateCanvas(*slot, parent.get());
    // With the timer off, no tick adds work of its own to the measured times.
    StopCanvasTimer(*slot);
    SetZoom(*slot, kZoom);
    bool ok = RebuildDisplay(*slot) == 0;
    QWidget* view = slot->canvasView;
    ok = ok && view->size() == QSize(kViewWidth, kViewHeight);

    double repaint = 0;
    // The call stands before ok so that the measurement is made even after an earlier failure.
    ok = TimeRepaint(*slot, view, repaint) && ok;
    int frame = 0;
    const double rebuild = MedianMilliseconds(kRuns, [&] {
        // Alternates between frames 1 and 0, so each rebuild follows a real frame change.
        frame ^= 1;
        slot->currentFrame = frame;
        if (RebuildDisplay(*slot) != 0) {
            ok = false;
        }
    });

    // The onion skin blends the frames on both sides of the middle one.
    slot->currentFrame = 1;
    ok = RebuildDisplay(*slot) == 0 && ok;
    slot->flags |= kOnionSkin;
    double onion = 0;
    // The result is ignored: blended pixels need not match the frame's own, which the check
    // compares.
    TimeRepaint(*slot, view, onion);
    slot->flags &= ~kOnionSkin;

    // At the largest zoom, with the pixel grid, a few pixels fill the view.
    SetZoom(*slot, kLargestZoom);
    double largest = 0;
    ok = TimeRepaint(*slot, view, largest) && ok;
    // Accepts a view up to one magnified pixel narrower, so any width above 1888, and makes sure
    // the zoom was really taken.
    ok = ok && slot->zoom == kLargestZoom && view->width() > kViewWidth - kLargestZoom;

    std::printf("canvas_ms repaint_1000x1000_z4 %.2f\n", repaint);
    std::printf("canvas_ms repaint_onion_1000x1000_z4 %.2f\n", onion);
    std::printf("canvas_ms repaint_1000x1000_z32 %.2f\n", largest);
    std::printf("canvas_ms rebuild_1000x1000 %.2f\n", rebuild);

    ReleaseDisplay(*slot);
    parent.reset();
    // The document is declared after the slot and so destroyed before it; the slot must not keep
    // the pointer.
    slot->document = nullptr;
    if (!ok) {
        std::fprintf(stderr, "kv_bench: the canvas bench could not set up its view\n");
    }
    return ok;
}

} // namespace kv::bench
