/*
 * Checks that stepping with NextInterlacedLine visits the lines of an image in GIF's four-pass
 * order, against a plain reference for heights 1 to 20.
 */
#include "interlace.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

std::vector<uint32_t> ReferenceInterlaceOrder(uint32_t height) {
    std::vector<uint32_t> order;
    const uint32_t starts[] = {0, 4, 2, 1};
    const uint32_t steps[] = {8, 8, 4, 2};
    // For height 5 the passes give 0, then 4, then 2, then 1 and 3.
    for (int pass = 0; pass < 4; ++pass) {
        for (uint32_t line = starts[pass]; line < height; line += steps[pass]) {
            order.push_back(line);
        }
    }
    return order;
}

TEST(InterlaceTest, EveryLineOnceInPassOrder) {
    for (uint32_t height = 1; height <= 20; ++height) {
        SCOPED_TRACE(height);
        std::vector<uint32_t> order;
        uint32_t pass = kFirstInterlacePass;
        for (uint32_t line = 0; line < height; line = NextInterlacedLine(line, height, pass)) {
            order.push_back(line);
            // Ends the test if the stepping runs in a circle.
            ASSERT_LE(order.size(), height);
        }
        EXPECT_EQ(order, ReferenceInterlaceOrder(height));
    }
}

} // namespace
} // namespace kv
