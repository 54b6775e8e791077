/*
 * Checks the colour list as rows of fixed width and as a sorted set of names. Each record's text
 * is 33 characters: three zero-padded numbers and a dash take 12, and the name padded with blanks
 * takes 21. The numbers in the text are compared with the record's own colour values, then the
 * names are collected to test which spellings are present.
 */
#include "named_colours.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

// The text must have at least 12 characters, since substr throws beyond the end. A name that fills
// its whole column has no blank, and then the rest is taken.
std::string NameOf(const ColourRecord& record) {
    const std::string name = record.text.substr(12);
    return name.substr(0, name.find(' '));
}

TEST(NamedColours, OneRecordPerNameInAlphabeticalOrderThenTheEnd) {
    const auto records = NamedColours();
    ASSERT_EQ(records.size(), size_t(kNamedColourCount + 1));
    EXPECT_TRUE(records.back().text.empty());
    EXPECT_EQ(records[0].text, "240 248 255-aliceblue" + std::string(12, ' '));
    std::set<std::string> names;
    std::string previous;
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const ColourRecord& record = records[i];
        ASSERT_EQ(record.text.size(), 33u) << record.text;
        char values[32];
        std::snprintf(values, sizeof values, "%03d %03d %03d-", record.red, record.green,
                      record.blue);
        EXPECT_EQ(record.text.substr(0, 12), values) << record.text;
        const std::string name = NameOf(record);
        // Strictly less, so a duplicate name fails as well as a misplaced one.
        EXPECT_LT(previous, name);
        previous = name;
        names.insert(name);
    }
    const auto chocolate = std::find_if(records.begin(), records.end(), [](const ColourRecord& r) {
        return NameOf(r) == "chocolate";
    });
    ASSERT_NE(chocolate, records.end());
    EXPECT_EQ(chocolate->text.substr(0, 12), "210 105 030-");
    // One spelling each: the grey spellings go, lightgrey stays instead of lightgray.
    for (const char* absent : {"darkgrey", "darkslategrey", "dimgrey", "grey", "lightgray",
                               "lightslategrey", "slategrey"}) {
        EXPECT_EQ(names.count(absent), 0u) << absent;
    }
    for (const char* present : {"darkgray", "dimgray", "gray", "lightgrey", "slategray"}) {
        EXPECT_EQ(names.count(present), 1u) << present;
    }
}

} // namespace
} // namespace kv
