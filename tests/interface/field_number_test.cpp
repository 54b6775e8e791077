#include "field_number.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kv {
namespace {

TEST(FieldNumber, ReadsWhatTheUserTypedAsADecimalNumber) {
    const struct {
        std::string typed;
        int64_t value;
    } cases[] = {
        {"42", 42},
        {"   42", 42},    // leading spaces
        {"+7", 7},        // a sign
        {"-5", -5},       //
        {"12abc", 12},    // reading stops at the first other character
        {"70000", 70000}, // not cut to any width
        {"", 0},          // nothing readable
        {"abc", 0},       //
        {"- 3", 0},       // no digit right after the sign
        {"99999999999999999999999", std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFieldNumber(c.typed), c.value) << c.typed;
    }
}

} // namespace
} // namespace kv
