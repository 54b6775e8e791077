// The frame budget setting: the byte counts KV_FRAME_BUDGET accepts, and the
// environment overriding the machine's default.

#include "frame_budget.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kv {
namespace {

constexpr uint64_t kKiB = uint64_t(1) << 10;
constexpr uint64_t kMiB = uint64_t(1) << 20;
constexpr uint64_t kGiB = uint64_t(1) << 30;

// A count is a run of digits with at most one suffix letter, K, M or G, in powers of 1024. Zero,
// signs, spaces, fractions and longer suffixes give no value.
TEST(FrameBudgetTest, ByteCountsParse) {
    struct Case {
        const char* text;
        std::optional<uint64_t> bytes;
    };
    // The bound applies after scaling: 8589934592 is 2^33, and G multiplies by 2^30, which gives
    // 2^63, while one more is refused. The twenty nines exceed 64 bits even without a suffix.
    const Case cases[] = {
        {"1", 1},
        {"123456789", 123456789},
        {"64K", 64 * kKiB},
        {"64k", 64 * kKiB},
        {"512M", 512 * kMiB},
        {"2G", 2 * kGiB},
        {"8589934592G", 8589934592 * kGiB}, // 2^63: the largest
        {"8589934593G", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"0M", std::nullopt},
        {"M", std::nullopt},
        {"-5", std::nullopt},
        {"5 M", std::nullopt},
        {"5MB", std::nullopt},
        {"1.5G", std::nullopt},
        {"12T", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseByteCount(c.text), c.bytes) << '"' << c.text << '"';
    }
}

TEST(FrameBudgetTest, EnvironmentOverridesTheDefaultAndTheChoiceWhenItReadsAsACount) {
    const uint64_t fallback = DefaultFrameBudget();
    EXPECT_GT(fallback, 0u);
    EXPECT_LE(fallback, 512 * kMiB);
    struct Case {
        const char* setting; // none: unset
        uint64_t chosen;     // in Preferences; 0: the default
        uint64_t budget;
    };
    // The environment comes first, then the chosen value, then the default. A setting that does
    // not parse, such as "lots" or an empty one, counts as unset and falls through to the next.
    const Case cases[] = {
        {"3M", 0, 3 * kMiB},
        {"1000", 0, 1000},
        {"lots", 0, fallback},
        {"", 0, fallback},
        {nullptr, 0, fallback},
        {"3M", 64 * kMiB, 3 * kMiB},
        {nullptr, 64 * kMiB, 64 * kMiB},
        {"lots", 64 * kMiB, 64 * kMiB},
    };
    const char* before = std::getenv("KV_FRAME_BUDGET");
    // The value is copied because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run.
    const std::string saved = before != nullptr ? before : "";
    for (const Case& c : cases) {
        if (c.setting != nullptr) {
            setenv("KV_FRAME_BUDGET", c.setting, 1);
        } else {
            unsetenv("KV_FRAME_BUDGET");
        }
        SCOPED_TRACE(testing::Message() << (c.setting ? c.setting : "(unset)") << " " << c.chosen);
        EXPECT_EQ(ChosenFrameBudget(c.chosen), c.budget);
        // StartingFrameBudget takes no chosen value, so it can be compared just in the cases that
        // have none.
        if (c.chosen == 0) {
            EXPECT_EQ(StartingFrameBudget(), c.budget);
        }
    }
    // A variable that was unset before is removed again, not left behind as an empty string, so
    // later tests see the environment as it was.
    if (before != nullptr) {
        setenv("KV_FRAME_BUDGET", saved.c_str(), 1);
    } else {
        unsetenv("KV_FRAME_BUDGET");
    }
}

TEST(FrameBudgetTest, ByteCountsReadForPeople) {
    EXPECT_EQ(FormatByteCount(12), "12 bytes");
    EXPECT_EQ(FormatByteCount(300 * kKiB), "300 KiB");
    EXPECT_EQ(FormatByteCount(512 * kMiB), "512 MiB");
    // The product is taken before the division, so this is exactly one and a half GiB and shows
    // that a fraction is printed.
    EXPECT_EQ(FormatByteCount(3 * kGiB / 2), "1.5 GiB");
}

} // namespace
} // namespace kv
