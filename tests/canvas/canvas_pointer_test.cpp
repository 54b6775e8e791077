#include "canvas_fixture.h"
#include "main_window_state.h"
#include "tivala_messages.h"

#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace kv {
namespace {

class CanvasPointerTest : public test::CanvasFixture {
  protected:
    CanvasPointerTest() : state_(std::make_unique<MainWindowState>()) {
        fx.slot.owner = state_.get();
    }

    // The pointer moves to window point (x, y), from the view's bottom-left.
    void moveTo(int x, int y) {
        QWidget* view = fx.slot.canvasView;
        const QPointF at(x, view->height() - 1 - y);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }

    std::unique_ptr<MainWindowState> state_;
};

TEST_F(CanvasPointerTest, ThePointerSetsTheCursorPixelAndTheToolsHint) {
    create(2, extraWidth() + 20, extraHeight() + 20); // 10 x 10 pixels, the top ones
    DocumentSlot& slot = fx.slot;
    slot.flags |= kDocumentActive;
    slot.flags &= ~kStatusPending;
    slot.tool = kToolPencil;
    moveTo(7, 5);
    EXPECT_EQ(slot.cursorX, 3);
    EXPECT_EQ(slot.cursorY, 22);
    EXPECT_TRUE(slot.flags & kStatusPending);
    EXPECT_EQ(state_->hintNumber, MSG_HINT_PENCIL_IDLE);

    // Outside the visible pixels, or while the window is inactive: ignored.
    slot.flags &= ~kStatusPending;
    moveTo(25, 5);
    EXPECT_EQ(slot.cursorX, 3);
    slot.flags &= ~kDocumentActive;
    moveTo(1, 1);
    EXPECT_EQ(slot.cursorX, 3);
    EXPECT_FALSE(slot.flags & kStatusPending);

    // Preview mode: no tool, no hint.
    slot.flags |= kDocumentActive;
    SetZoom(slot, 0);
    moveTo(1, 1);
    EXPECT_EQ(state_->hintNumber, 0);
    EXPECT_EQ(slot.cursorX, 3);
}

} // namespace
} // namespace kv
