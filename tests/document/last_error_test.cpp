#include "last_error.h"

#include <gtest/gtest.h>
#include <thread>

namespace kv {
namespace {

// A file written on another thread reports its failure there; the error
// this thread is about to show stays as it was.
TEST(LastErrorTest, EachThreadHasItsOwnErrorState) {
    LastError = kErrOpen;
    SetLastFileName("mine.gif");
    std::thread other([] {
        EXPECT_EQ(LastError, 0);
        LastError = kErrWrite;
        SetLastFileName("theirs.gif");
    });
    other.join();
    EXPECT_EQ(LastError, kErrOpen);
    EXPECT_STREQ(LastFileName, "mine.gif");
    LastError = 0;
    SetLastFileName(nullptr);
}

} // namespace
} // namespace kv
