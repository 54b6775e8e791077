#include "layout_char_widths.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// Widths worked out from the table of character widths (tenths of a column).
TEST(LayoutCharWidths, SumsTenthsTruncatesAndAddsOneColumn) {
    struct Case {
        std::string text;
        int columns;
    };
    const Case cases[] = {
        {"", 1},             // nothing measured: one column of estimate
        {"OK", 3},           // 14 + 12 = 26
        {"Cancel", 7},       // 13 + 11 + 11 + 11 + 11 + 5 = 62
        {"iiii", 2},         // 4 x 4 = 16, truncated to 1
        {"WWWWW", 10},       // 5 x 18 = 90
        {"~", 2},            // a tilde counts like any other character: 10
        {"\t", 2},           // control codes: 12
        {"\xF0", 1},         // high codes from the same table: 9
        {"\xD5\xD5\xFF", 3}, // 4 + 4 + 12 = 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextColumns(c.text), c.columns);
    }
}

} // namespace
} // namespace kv
