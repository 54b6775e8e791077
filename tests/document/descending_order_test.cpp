// The shared order by descending key: the fast ordering must place equal keys
// exactly where the insertion sort does, since palette layouts depend on it.

#include "colour_test_documents.h"
#include "descending_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace kv {
namespace {

template <typename Key> std::vector<int> Fast(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size(), -1);
    OrderByDescending(keys.data(), int(keys.size()), order.data());
    return order;
}

template <typename Key> std::vector<int> InPlace(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size(), -1);
    OrderByDescendingInPlace(int(keys.size()), order.data(),
                             [&keys](int i) { return keys[size_t(i)]; });
    return order;
}

TEST(DescendingOrderTest, PlacesEqualKeysWhereTheNarrowedSearchStops) {
    struct Case {
        std::vector<uint32_t> keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {0}},
        {{3, 1, 2}, {0, 2, 1}},
        // Not greater than the last listed: appended behind its equals.
        {{5, 5, 5}, {0, 1, 2}},
        // Greater than the last: inserted in front of the first equal found.
        {{5, 10, 5, 3, 5}, {1, 4, 0, 2, 3}},
        // The narrowing settles inside a run of equals and inserts there.
        {{9, 8, 7, 6, 6, 6, 6, 6, 6, 6, 1, 6}, {0, 1, 2, 3, 4, 5, 6, 11, 7, 8, 9, 10}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 6}, {0, 1, 2, 8, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fast(c.keys), c.order) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(InPlace(c.keys), c.order) << ::testing::PrintToString(c.keys);
        std::vector<double> asDoubles(c.keys.begin(), c.keys.end());
        EXPECT_EQ(Fast(asDoubles), c.order) << ::testing::PrintToString(c.keys);
    }
}

TEST(DescendingOrderTest, FastOrderMatchesTheInsertionSortOnManyTies) {
    ColourSweep sweep;
    for (int size : {2, 5, 6, 17, 255, 1000, 9000}) {
        for (uint32_t distinct : {1u, 3u, 40u, 100000u}) {
            std::vector<uint32_t> keys(static_cast<size_t>(size));
            for (uint32_t& key : keys) {
                key = sweep.Next() % distinct;
            }
            const std::vector<int> order = Fast(keys);
            ASSERT_EQ(order, InPlace(keys)) << size << " keys, " << distinct << " distinct";

            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> identity(static_cast<size_t>(size));
            std::iota(identity.begin(), identity.end(), 0);
            EXPECT_EQ(sorted, identity);
            for (size_t i = 1; i < order.size(); ++i) {
                ASSERT_GE(keys[size_t(order[i - 1])], keys[size_t(order[i])]) << size;
            }

            std::vector<double> halves(keys.size());
            std::transform(keys.begin(), keys.end(), halves.begin(),
                           [](uint32_t key) { return 0.5 * key - 7; });
            ASSERT_EQ(Fast(halves), order) << size << " keys, " << distinct << " distinct";
        }
    }
}

} // namespace
} // namespace kv
