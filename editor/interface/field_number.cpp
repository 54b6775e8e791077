/*
 * Reads a typed number, saturating instead of overflowing when the digits run on.
 */
#include "field_number.h"

#include <limits>

namespace kv {

int64_t ReadFieldNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = text[at] - '0';
        // Testing before multiplying keeps the product in range; once at kMost the value stays
        // there, and its negation still fits.
        value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace kv
