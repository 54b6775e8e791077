/*
 * Checks the geometry of frame windows and their handling of a close request. Positions go in as
 * rectangles measured from the bottom left and are compared with Qt's top-left geometry for a
 * child frame, or read back for a top-level one. Expected sizes are computed from
 * CurrentSystemMetrics, so the tests do not depend on particular border or title sizes.
 */
#include "frame_window.h"
#include "qt_test_application.h"
#include "system_metrics.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FrameWindow, ChildFrameLeavesItsClientInsideTitleMenuBorderAndScrollBars) {
    const SystemMetrics& m = CurrentSystemMetrics();
    Window parent("Parent", nullptr);
    parent.resize(400, 300);
    const MenuItemSpec items[] = {{0, MenuItemKind::Item, 1, "~One"}};
    const uint32_t flags =
        frame::kTitleBar | frame::kMenu | frame::kBorder | frame::kVertScroll | frame::kHorzScroll;
    auto* frame = new FrameWindow(flags, &parent);
    auto* client = new Window("Client", nullptr);
    frame->setClient(client);
    frame->setMenu(Menu::CreateBar(frame, items, nullptr));
    frame->setFrameGeometry({10, 20, 200, 150});

    // The top edge in Qt terms is the parent's height less the bottom offset and the frame's own
    // height: 300 - 20 - 150 = 130.
    EXPECT_EQ(frame->geometry(), QRect(10, 300 - 20 - 150, 200, 150));
    const int border = m.borderWidth;
    EXPECT_EQ(client->geometry(),
              QRect(border, border + m.titleBarHeight + m.menuHeight,
                    200 - 2 * border - m.vScrollWidth,
                    150 - 2 * border - m.titleBarHeight - m.menuHeight - m.hScrollHeight));
    // QRect::right() and bottom() name the last pel inside, so one more is the first pel of the
    // scroll bar: no gap and no overlap.
    EXPECT_EQ(frame->verticalScrollBar()->geometry().left(), client->geometry().right() + 1);
    EXPECT_EQ(frame->horizontalScrollBar()->geometry().top(), client->geometry().bottom() + 1);
}

TEST(FrameWindow, TopLevelFrameGeometryCountsTheNativeDecorations) {
    FrameWindow frame(frame::kTitleBar | frame::kSizeBorder, nullptr);
    const PmRect wanted{30, 40, 300, 200};
    frame.setFrameGeometry(wanted);
    EXPECT_EQ(frame.frameGeometry(), wanted);
    const SystemMetrics& m = CurrentSystemMetrics();
    // The wanted rectangle is the outer one. The widget itself gets what remains after a border on
    // each side and the title bar.
    EXPECT_EQ(frame.size(),
              QSize(300 - 2 * m.sizeBorderWidth, 200 - 2 * m.sizeBorderHeight - m.titleBarHeight));
}

TEST(FrameWindow, CloseHandlerDecidesInsteadOfClosing) {
    FrameWindow frame(frame::kTitleBar | frame::kSysMenu, nullptr);
    int asked = 0;
    frame.setCloseHandler([&] { ++asked; });
    QCloseEvent event;
    QCoreApplication::sendEvent(&frame, &event);
    EXPECT_EQ(asked, 1);
    // A QCloseEvent starts out accepted, so this shows that the frame refused it and left closing
    // to the handler.
    EXPECT_FALSE(event.isAccepted());
}

} // namespace
} // namespace kv
