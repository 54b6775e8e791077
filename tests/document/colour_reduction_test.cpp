/*
 * Checks two ways of merging palette entries: by masked channel difference and by pixel count. The
 * grouping functions only fill the document's remapTable, which Mapping reads; the reducing
 * functions also renumber the pixels. Both walk the entries in descending key order, so each test
 * table is described by that order. Every case builds a fresh document, because a reduction
 * changes the pixels that later counts would depend on.
 */
#include "colour.h"
#include "colour_test_documents.h"
#include "gif_document.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

struct Entry {
    Rgb colour;
    int count; // pixels of this colour
};

// Entries 1..n of the global table with their pixel counts; the rest of the
// table stays black and unused. One frame holds the pixels.
DocumentPtr DocumentWithEntries(const std::vector<Entry>& entries) {
    std::vector<uint8_t> pixels;
    // Entry i becomes a run of pixels with index i + 1, so counts 2, 0, 1 give 1, 1, 3. An entry
    // with count 0 has a colour but no pixels, which makes it unused.
    for (size_t i = 0; i < entries.size(); ++i)
        pixels.insert(pixels.end(), size_t(entries[i].count), uint8_t(i + 1));
    DocumentPtr doc = MakeColourDocument(uint32_t(pixels.size()), 1);
    for (size_t i = 0; i < entries.size(); ++i)
        doc->globalColours[i + 1] = entries[i].colour;
    AddFrame(doc.get(), pixels);
    std::fill(std::begin(doc->remapTable), std::end(doc->remapTable), 77u); // older contents
    return doc;
}

// remapTable for entries 1..count; all later entries must map to themselves.
std::vector<uint32_t> Mapping(const GifDocument* doc, size_t count) {
    EXPECT_EQ(doc->remapTable[0], 0u);
    for (uint32_t i = uint32_t(count) + 1; i < 256; ++i)
        EXPECT_EQ(doc->remapTable[i], i);
    return {doc->remapTable + 1, doc->remapTable + 1 + count};
}

// In key order: e6, e1, e5 (unused), e2, e3, e4.
const std::vector<Entry> kReds = {
    {{120, 0, 0}, 2}, {{110, 0, 0}, 2}, {{100, 0, 0}, 2},
    {{96, 0, 0}, 2},  {{115, 0, 0}, 0}, {{120, 0, 3}, 2},
};

TEST(GroupByToleranceTest, GroupsUsedEntriesAroundTheirLeaderInKeyOrder) {
    struct Case {
        uint8_t red, green, blue;
        std::vector<uint32_t> mapping;
    };
    // A mask names the difference bits that must be zero for an entry to join a leader. With red
    // 0xF0, 120 and 110 differ by 10 and join, while 100 differs from 120 by 20 and starts a new
    // group, which 96 then joins. Entry 6 leads the others only if the blue mask ignores its
    // difference of 3. The unused entry 5 maps to itself throughout.
    const Case cases[] = {
        {0xFF, 0xFF, 0xFF, {1, 2, 3, 4, 5, 6}},
        {0x00, 0x00, 0x00, {6, 6, 6, 6, 5, 6}},
        // Differences are taken from the leader, not from the previous member.
        {0xF0, 0xFF, 0xFF, {1, 1, 3, 3, 5, 6}},
        {0xF0, 0xFF, 0xFC, {6, 6, 3, 3, 5, 6}},
        {0x00, 0x00, 0xFF, {1, 1, 1, 1, 5, 6}},
    };
    for (const Case& c : cases) {
        DocumentPtr doc = DocumentWithEntries(kReds);
        GroupByTolerance(doc.get(), c.red, c.green, c.blue);
        EXPECT_EQ(Mapping(doc.get(), kReds.size()), c.mapping)
            << std::hex << int(c.red) << " " << int(c.green) << " " << int(c.blue);
    }
}

TEST(GroupByToleranceTest, ExactMasksStillJoinEqualColours) {
    DocumentPtr doc = DocumentWithEntries({{{10, 20, 30}, 1}, {{99, 0, 0}, 1}, {{10, 20, 30}, 4}});
    // Equal colours differ by zero, which passes even a full mask. The lower index leads, although
    // entry 3 has more pixels than entry 1.
    GroupByTolerance(doc.get(), 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(Mapping(doc.get(), 3), (std::vector<uint32_t>{1, 2, 1}));
}

// Key order e1..e6, then the unused black entries.
const std::vector<Entry> kCounted = {
    {{250, 0, 0}, 0}, {{200, 0, 0}, 3}, {{150, 0, 0}, 1},
    {{100, 0, 0}, 5}, {{50, 0, 0}, 1},  {{40, 0, 0}, 1},
};

TEST(GroupByCountTest, MapsEachRunToItsFirstEntryEvenWhenUnused) {
    struct Case {
        uint32_t minimum;
        std::vector<uint32_t> mapping;
    };
    // A run closes once its pixel sum exceeds the minimum; reaching it is not enough. With 3,
    // entries 1 to 3 sum to 0 + 3 + 1 = 4 and close, entry 4 closes alone with 5, and entries 5
    // and 6 form an unfinished run of 2.
    const Case cases[] = {
        {0, {1, 1, 3, 4, 5, 6}},
        {3, {1, 1, 1, 4, 5, 5}},
        {4, {1, 1, 1, 1, 5, 5}},
        {999, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        DocumentPtr doc = DocumentWithEntries(kCounted);
        GroupByCount(doc.get(), c.minimum);
        EXPECT_EQ(Mapping(doc.get(), kCounted.size()), c.mapping) << c.minimum;
    }
}

TEST(GroupByCountTest, AColourCountBecomesTheSmallestMinimumThatKeepsNoMore) {
    EXPECT_EQ(UsedColourCount(DocumentWithEntries(kCounted).get()), 5);
    const auto usedAfter = [](uint32_t minimum) {
        DocumentPtr doc = DocumentWithEntries(kCounted);
        ReduceByCount(doc.get(), minimum);
        return UsedColourCount(doc.get());
    };
    const struct {
        int colours;
        uint32_t minimum;
    } cases[] = {{6, 0}, {5, 0}, {4, 1}, {3, 1}, {2, 4}, {1, 10}, {0, 10}};
    // Not every count can be met exactly: minimum 0 leaves five colours and 1 already leaves
    // three, so asking for four gives three. A minimum of 10 equals the total pixel count, so no
    // run ever closes and one colour remains, which is also the answer to a request for none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        const uint32_t minimum =
            MinimumCountForColours(DocumentWithEntries(kCounted).get(), c.colours);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_LE(usedAfter(minimum), std::max(c.colours, 1));
        if (minimum > 0) {
            EXPECT_GT(usedAfter(minimum - 1), c.colours); // the smallest that does
        }
    }
}

TEST(ReduceTest, RenumbersThePixelsAndMarksTheCountsStale) {
    struct Case {
        const char* name;
        const std::vector<Entry>& entries;
        void (*reduce)(GifDocument*);
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {"by tolerance",
         kReds,
         [](GifDocument* doc) { ReduceByTolerance(doc, 0xF0, 0xFF, 0xFF); },
         {1, 1, 1, 1, 3, 3, 3, 3, 6, 6}},
        {"by count",
         kCounted,
         [](GifDocument* doc) { ReduceByCount(doc, 3); },
         {1, 1, 1, 1, 4, 4, 4, 4, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr doc = DocumentWithEntries(c.entries);
        c.reduce(doc.get());
        // By tolerance, entries 1 and 2 become 1, entries 3 and 4 become 3, and 6 stays. By count,
        // the four pixels of entries 2 and 3 take index 1, although entry 1 had none before.
        EXPECT_EQ(Pixels(static_cast<ImageBlock*>(doc->first)), c.pixels);
        EXPECT_EQ(doc->coloursStale, 1);
    }
}

} // namespace
} // namespace kv
