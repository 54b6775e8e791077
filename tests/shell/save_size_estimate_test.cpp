// The status line's save size: measured on a worker after each change, it
// is the size an actual save writes, before and after a paint step.

#include "canvas_coordinates.h"
#include "canvas_timer.h"
#include "document_copy.h"
#include "editor_test.h"
#include "frame_budget.h"
#include "gif_writer.h"
#include "qt_input.h"
#include "save_size_estimate.h"
#include "status_line.h"

#include <QElapsedTimer>
#include <QLabel>
#include <filesystem>
#include <functional>

namespace kv::test {
namespace {

using SaveSizeEstimateTest = EditorTest;

// Runs the window's events until done holds; false after a minute.
bool WaitFor(const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds returns at once without
    // handling an event.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(60000)) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Writes a copy of the document, so the writer never gets the open one, and takes the size from
// the file on disk. This figure is what the estimate is compared with.
uint64_t SavedSize(const GifDocument& doc, const std::string& path) {
    DocumentPtr copy = CopyDocument(doc);
    EXPECT_EQ(WriteGif(path.c_str(), copy.get()).code, kErrNone);
    return std::filesystem::file_size(path);
}

TEST_F(SaveSizeEstimateTest, AfterAPaintStepTheStatusLineShowsTheSizeASaveWrites) {
    DocumentSlot& slot = open(WriteAnimation("paint.gif", {{2, 10}, {3, 20}}, 40, 30));
    // Without an estimate this gives 0, so the waits below simply go on until a measurement
    // arrives.
    const auto shown = [&slot] {
        const SaveSizeEstimate* estimate = SaveSizeEstimateOf(slot);
        return estimate != nullptr ? estimate->bytes() : 0;
    };
    const uint64_t before = SavedSize(*slot.document, folder_.File("before.gif"));
    // The estimate has to settle on the unpainted size first, so that the later wait sees it
    // change.
    ASSERT_TRUE(WaitFor([&] { return shown() == before; })) << shown() << " " << before;

    CanvasTick(slot);
    slot.frameWindow->activateWindow();
    // Activation arrives through the event loop, so it gets up to 100 rounds. The loop may also
    // end without success, which is why the flag is asserted afterwards.
    for (int round = 0; round < 100 && !slot.frameWindow->isActiveWindow(); ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(slot.flags & kDocumentActive);
    command(slot, 102); // the line tool
    slot.colour1 = 9;
    const CanvasPoint start = WindowFromPixel(slot, 1, 3);
    const CanvasPoint end = WindowFromPixel(slot, 35, 25);
    // The line is drawn with two clicks and a move between them that holds no button, from pixel
    // (1, 3) to pixel (35, 25).
    ClickAt(slot.canvasView, start.x, start.y);
    SendMouse(slot.canvasView, QEvent::MouseMove, Qt::NoButton, end.x, end.y);
    ClickAt(slot.canvasView, end.x, end.y);
    ASSERT_TRUE(slot.flags & kModified);

    const uint64_t after = SavedSize(*slot.document, folder_.File("after.gif"));
    // If both sizes were equal, the next wait would accept the old figure and prove nothing about
    // a new measurement.
    ASSERT_NE(after, before);
    ASSERT_TRUE(WaitFor([&] { return shown() == after; })) << shown() << " " << after;
    UpdateStatusLine(slot);
    const QString status = static_cast<QLabel*>(slot.statusText)->text();
    // Only the end of the text is compared, because other parts of the status line come before the
    // size.
    EXPECT_TRUE(status.endsWith(QString::fromStdString(FormatByteCount(after))))
        << status.toStdString();
}

} // namespace
} // namespace kv::test
