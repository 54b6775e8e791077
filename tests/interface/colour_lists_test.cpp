/*
 * Checks the two colour lists built from a document's global colours, histogram and remap table:
 * the records of the colours in use and the lines of the colour mapping.
 */
#include "colour_lists.h"
#include "gif_document.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// Texts alone let one comparison check the number, order and wording of the records.
std::vector<std::string> Texts(const std::vector<ColourRecord>& records) {
    std::vector<std::string> texts;
    for (const ColourRecord& record : records) {
        texts.push_back(record.text);
    }
    return texts;
}

TEST(ColourLists, ColoursInUseListEveryUsedEntryButTheTransparentOne) {
    DocumentPtr doc(NewDocument("in use.gif"));
    doc->globalColours[0] = Rgb{1, 2, 3};
    doc->globalColours[7] = Rgb{10, 200, 5};
    doc->globalColours[255] = Rgb{255, 0, 99};
    // A count above zero marks an entry as used, yet entry 0 must stay out of the list.
    doc->globalHistogram[0] = 40;
    EXPECT_EQ(Texts(ColoursInUse(*doc)), std::vector<std::string>{""}); // only the end record

    doc->globalHistogram[7] = 1;
    doc->globalHistogram[255] = 3;
    const std::vector<ColourRecord> records = ColoursInUse(*doc);
    // Components are padded with zeros to three digits, the index is not.
    EXPECT_EQ(Texts(records),
              (std::vector<std::string>{"7 [010 200 005]", "255 [255 000 099]", ""}));
    EXPECT_EQ(records[0].red, 10);
    EXPECT_EQ(records[0].green, 200);
    EXPECT_EQ(records[0].blue, 5);
}

TEST(ColourLists, MappingListsUsedEntriesThatMoveToAnother) {
    DocumentPtr doc(NewDocument("mapping.gif"));
    // Start from the identity, where no entry moves, so that only the changes below can give
    // lines.
    for (uint32_t i = 0; i < 256; ++i) {
        doc->remapTable[i] = i;
    }
    doc->globalColours[3] = Rgb{1, 22, 133};
    doc->globalColours[12] = Rgb{0, 20, 130};
    doc->globalColours[40] = Rgb{9, 9, 9};
    doc->globalHistogram[3] = 5;
    doc->globalHistogram[12] = 2;
    doc->globalHistogram[40] = 1;
    doc->remapTable[12] = 3; // used and moved: listed
    doc->remapTable[99] = 3; // moved but unused: not listed
    doc->remapTable[0] = 3;  // the transparent entry: never listed
    doc->globalHistogram[0] = 8;
    // Entries 3 and 40 are used but map to themselves, so one line is left. Numbers are padded
    // with spaces here.
    EXPECT_EQ(ColourMappingLines(*doc),
              std::vector<std::string>{" 12 [  0  20 130] ->   3 [  1  22 133]"});
}

} // namespace
} // namespace kv
