#include "busy_state.h"
#include "document_slot_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Busy periods do not nest: a second begin changes nothing, and one end
// gives back the pointer shown before.
TEST(BusyStateTest, OneEndRestoresThePointerAfterARepeatedBegin) {
    test::DocumentSlotFixture fx(4, 4, {0});
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    BeginBusy(fx.slot);
    BeginBusy(fx.slot);
    EXPECT_TRUE(fx.slot.flags & kBusy);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndBusy(fx.slot);
    EXPECT_FALSE(fx.slot.flags & kBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EndBusy(fx.slot); // without a begin: nothing to restore
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kv
