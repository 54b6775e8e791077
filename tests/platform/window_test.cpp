/*
 * Checks the window base classes: the name and record handed to the constructor, geometry measured
 * from the bottom left, and timers known by number. TickingWindow collects the timer numbers it is
 * called with, which arrive only while the test processes events.
 */
#include "qt_test_application.h"
#include "window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

struct Record {
    int value = 0;
};

class TickingWindow : public RecordWindow<Record> {
  public:
    explicit TickingWindow(Record* record) : RecordWindow("Gaide", record, nullptr) {}
    std::vector<int> ticks;

  protected:
    void timer(int id) override { ticks.push_back(id); }
};

TEST(Window, KeepsItsClassNameAndRecord) {
    Record record;
    TickingWindow window(&record);
    EXPECT_EQ(window.objectName(), QString("Gaide"));
    EXPECT_EQ(window.record(), &record);
}

TEST(Window, PlacesChildrenWithBottomLeftGeometry) {
    Window parent("Parent", nullptr);
    parent.resize(200, 100);
    Window child("Child", &parent);
    child.setPmGeometry({10, 0, 50, 20});
    // The y of 0 counts from the parent's bottom edge: 100 - 0 - 20 = 80 from the top in Qt's
    // geometry.
    EXPECT_EQ(child.geometry(), QRect(10, 80, 50, 20));
    EXPECT_EQ(child.pmGeometry(), (PmRect{10, 0, 50, 20}));
    child.hideToZero();
    EXPECT_EQ(child.size(), QSize(0, 0));
    // The parent is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the child itself is hidden.
    EXPECT_FALSE(child.isVisibleTo(&parent));
}

TEST(Window, NumberedTimersTickUnderTheirOwnNumberUntilStopped) {
    Record record;
    TickingWindow window(&record);
    window.startTimer(1001, 1);
    window.startTimer(1001, 1); // restarting keeps one timer
    EXPECT_TRUE(window.timerRunning(1001));
    // Keeps the loop from waiting forever when no tick comes.
    const QDeadlineTimer deadline(5000);
    while (window.ticks.empty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_FALSE(window.ticks.empty());
    EXPECT_EQ(window.ticks.front(), 1001);
    window.stopTimer(1001);
    EXPECT_FALSE(window.timerRunning(1001));
    const size_t seen = window.ticks.size();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(window.ticks.size(), seen);
}

} // namespace
} // namespace kv
