/*
 * Checks the ordering of colours by key and the search for a near colour that depends on it.
 * SortColoursByKey fills an array of original indexes, highest key first, and SortedByKey applies
 * those indexes to get the sorted list NearestInSorted needs. Long lists are compared with the
 * order OrderByDescendingInPlace gives for the same keys.
 */
#include "colour.h"
#include "colour_test_documents.h"
#include "descending_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace kv {
namespace {

TEST(SortColoursByKeyTest, OrdersByDescendingKey) {
    const Rgb colours[] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    int order[5];
    SortColoursByKey(colours, order, 5);
    EXPECT_EQ(std::vector<int>(order, order + 5), (std::vector<int>{4, 1, 2, 3, 0}));
}

TEST(SortColoursByKeyTest, ListsOfAnyLengthKeepTheInsertionOrderOfEqualKeys) {
    // Long lists (many local tables) take another route to the same order.
    ColourSweep sweep;
    std::vector<Rgb> distinct(50);
    for (Rgb& c : distinct)
        c = sweep.NextColour();
    // With 50 distinct colours, 200 entries or more must contain equal keys, so the order among
    // ties is put to the test at each size.
    for (int size : {200, 256, 257, 2047, 2048, 9000}) {
        std::vector<Rgb> colours(static_cast<size_t>(size));
        for (Rgb& c : colours)
            c = distinct[sweep.Next() % distinct.size()];
        std::vector<int> expected(colours.size());
        OrderByDescendingInPlace(size, expected.data(),
                                 [&colours](int i) { return ColourKey(colours[size_t(i)]); });
        std::vector<int> order(colours.size());
        SortColoursByKey(colours.data(), order.data(), size);
        EXPECT_EQ(order, expected) << size;
    }
}

// order[i] is the original index of the colour that belongs at place i, so the colours are
// gathered through it.
std::vector<Rgb> SortedByKey(std::vector<Rgb> colours) {
    std::vector<int> order(colours.size());
    SortColoursByKey(colours.data(), order.data(), int(colours.size()));
    std::vector<Rgb> sorted;
    for (int i : order)
        sorted.push_back(colours[size_t(i)]);
    return sorted;
}

TEST(NearestInSortedTest, AlwaysFindsAColourThatIsInTheList) {
    ColourSweep sweep;
    for (int size : {1, 2, 5, 6, 13, 100, 255}) {
        std::vector<Rgb> colours(static_cast<size_t>(size));
        for (Rgb& c : colours)
            c = sweep.NextColour();
        // A size above 3 keeps index 2 and the last index apart; at size 5, entry 2 takes the
        // colour of entry 4.
        if (size > 3)
            colours[2] = colours[size_t(size - 1)]; // a duplicate
        const std::vector<Rgb> list = SortedByKey(colours);
        for (const Rgb& c : colours) {
            const int found = NearestInSorted(c, list.data(), size);
            ASSERT_GE(found, 0);
            ASSERT_LT(found, size);
            // Colours are compared and not indexes, because a duplicate makes more than one index
            // a right answer.
            EXPECT_EQ(AsTriple(list[size_t(found)]), AsTriple(c)) << size;
        }
    }
}

TEST(NearestInSortedTest, PicksTheCloserOfTheTwoNeighboursInKeyOrder) {
    const std::vector<Rgb> list = {{255, 255, 255}, {128, 128, 128}, {0, 0, 0}};
    struct Case {
        Rgb colour;
        int found;
    };
    const Case cases[] = {
        {{120, 120, 120}, 1}, // between grey and black, much closer to grey
        {{3, 3, 3}, 2},       // between grey and black, closer to black
        {{250, 250, 250}, 0}, // above all but white: white or grey, white wins
        {{0, 0, 0}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestInSorted(c.colour, list.data(), 3), c.found)
            << ::testing::PrintToString(AsTriple(c.colour));
    // The result counts from the pointer passed in: black is entry 2 of the whole list but entry 0
    // here.
    EXPECT_EQ(NearestInSorted({9, 9, 9}, list.data() + 2, 1), 0);
}

} // namespace
} // namespace kv
