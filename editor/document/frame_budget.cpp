/*
 * Holds one byte count for the whole process in an atomic, which any thread may read or set. Its
 * first use fills it from the environment setting or, failing that, from the machine's memory. The
 * same text parser serves that setting and other callers, and a formatter turns counts back into
 * text.
 */
#include "frame_budget.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unistd.h>

namespace kv {

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
constexpr uint64_t kDefaultCeiling = 512 * kMiB;

std::atomic<uint64_t>& Budget() {
    // Initialised once, at the first call, even when threads race; a later change of the
    // environment variable does not reach it.
    static std::atomic<uint64_t> budget{StartingFrameBudget()};
    return budget;
}

} // namespace

uint64_t DefaultFrameBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell; the ceiling then stands alone.
    if (pages <= 0 || pageSize <= 0) {
        return kDefaultCeiling;
    }
    const uint64_t quarter = uint64_t(pages) * uint64_t(pageSize) / 4;
    return quarter < kDefaultCeiling ? quarter : kDefaultCeiling;
}

std::optional<uint64_t> ParseByteCount(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned shift = 0;
    switch (text.back()) {
    case 'k':
    case 'K':
        shift = 10;
        break;
    case 'm':
    case 'M':
        shift = 20;
        break;
    case 'g':
    case 'G':
        shift = 30;
        break;
    default:
        break;
    }
    if (shift != 0) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    constexpr uint64_t kLargest = uint64_t(1) << 63;
    uint64_t count = 0;
    for (const char digit : text) {
        // The bound is tested before the multiplication, so count * 10 + 9 stays within 2^63 and
        // cannot wrap.
        if (digit < '0' || digit > '9' || count > (kLargest - 9) / 10) {
            return std::nullopt;
        }
        count = count * 10 + uint64_t(digit - '0');
    }
    // Comparing with the limit shifted down keeps the final shift from losing bits: with G, counts
    // up to 2^33 pass.
    if (count == 0 || count > (kLargest >> shift)) {
        return std::nullopt;
    }
    return count << shift;
}

std::string FormatByteCount(uint64_t bytes) {
    static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) {
        return std::to_string(bytes) + " bytes";
    }
    double value = double(bytes) / 1024;
    size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    // Whole values go without a decimal: 1536 bytes give "1.5 KiB", 2048 give "2 KiB".
    std::snprintf(text, sizeof text, value == double(uint64_t(value)) ? "%.0f %s" : "%.1f %s",
                  value, kUnits[unit]);
    return text;
}

std::optional<uint64_t> EnvironmentFrameBudget() {
    if (const char* setting = std::getenv("KV_FRAME_BUDGET"); setting != nullptr) {
        return ParseByteCount(setting);
    }
    return std::nullopt;
}

uint64_t ChosenFrameBudget(uint64_t chosen) {
    // An unreadable setting counts as unset here and falls through to the chosen budget.
    if (const std::optional<uint64_t> bytes = EnvironmentFrameBudget()) {
        return *bytes;
    }
    return chosen != 0 ? chosen : DefaultFrameBudget();
}

uint64_t StartingFrameBudget() {
    return ChosenFrameBudget(0);
}

uint64_t FrameBudget() {
    return Budget().load(std::memory_order_relaxed);
}

void SetFrameBudget(uint64_t bytes) {
    Budget().store(bytes, std::memory_order_relaxed);
}

} // namespace kv
