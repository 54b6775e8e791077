// The pixel assignment of a region rotation and the sort it is built on.

#include "region_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace kv {
namespace {

// The insertion sort as described for the editor, entry by entry: the
// optimised sort must order entries, equal keys included, exactly like it.
void ReferenceSort(std::vector<SortEntry>& entries) {
    for (int index = 1; index < int(entries.size()); ++index) {
        SortEntry entry = entries[size_t(index)];
        if (!(entry.key > entries[size_t(index - 1)].key)) {
            continue;
        }
        int lo = 0, hi = index - 1;
        while (hi - lo > 4) {
            int mid = (lo + hi) / 2;
            if (!(entry.key > entries[size_t(mid)].key)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        while (entries[size_t(lo)].key > entry.key) {
            ++lo;
        }
        entries.erase(entries.begin() + index);
        entries.insert(entries.begin() + lo, entry);
    }
}

TEST(SortByKeyDescendingTest, OrdersLikeTheInsertionSortIncludingTies) {
    std::srand(7);
    for (int round = 0; round < 300; ++round) {
        const int count = std::rand() % 120;
        const int distinctKeys = 1 + std::rand() % 12; // few keys: many ties
        std::vector<SortEntry> entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back({double(std::rand() % distinctKeys) * 0.5 - 2, i, -i});
        }
        std::vector<SortEntry> expected = entries;
        ReferenceSort(expected);
        SortByKeyDescending(entries.data(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(entries[size_t(i)].first, expected[size_t(i)].first)
                << "round " << round << " position " << i;
            ASSERT_EQ(entries[size_t(i)].key, expected[size_t(i)].key);
            ASSERT_EQ(entries[size_t(i)].second, -entries[size_t(i)].first);
        }
    }
}

struct Mapping {
    std::vector<int32_t> x;
    std::vector<int32_t> y;
};

Mapping Map(int width, int height, int armX, int armY) {
    Mapping m{std::vector<int32_t>(size_t(width * height)),
              std::vector<int32_t>(size_t(width * height))};
    EXPECT_EQ(RotationMapping(width, height, armX, armY, m.x.data(), m.y.data()), kErrNone);
    return m;
}

TEST(RotationMappingTest, WorkedExamples) {
    Mapping still = Map(3, 3, 1, 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(still.x[size_t(i * 3 + j)], j - 1) << i << "," << j;
            EXPECT_EQ(still.y[size_t(i * 3 + j)], i - 1) << i << "," << j;
        }
    }
    // A quarter turn anticlockwise: the bottom row becomes the right-hand column.
    Mapping quarter = Map(4, 2, 0, 1);
    const std::pair<int, int> expected[2][4] = {{{1, -1}, {1, 0}, {1, 1}, {1, 2}},
                                                {{0, -1}, {0, 0}, {0, 1}, {0, 2}}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(quarter.x[size_t(i * 4 + j)], expected[i][j].first) << i << "," << j;
            EXPECT_EQ(quarter.y[size_t(i * 4 + j)], expected[i][j].second) << i << "," << j;
        }
    }
}

// Handle vectors: every direction a handle of up to 6 pixels each way can
// point in (all quadrants and octants, the axes and diagonals), plus long ones.
std::vector<std::pair<int, int>> Arms() {
    std::vector<std::pair<int, int>> arms = {{40, 39}, {-1, -50}, {100, 1}, {-3, 200}};
    for (int x = -6; x <= 6; ++x) {
        for (int y = -6; y <= 6; ++y) {
            if (x != 0 || y != 0) {
                arms.push_back({x, y});
            }
        }
    }
    return arms;
}

TEST(RotationMappingTest, EverySourcePixelGetsItsOwnCell) {
    for (int width = 1; width <= 12; ++width) {
        for (int height = 1; height <= 9; ++height) {
            for (auto [armX, armY] : Arms()) {
                Mapping m = Map(width, height, armX, armY);
                std::set<std::pair<int32_t, int32_t>> cells;
                int32_t lowX = m.x[0], highX = m.x[0], lowY = m.y[0], highY = m.y[0];
                for (size_t k = 0; k < m.x.size(); ++k) {
                    cells.insert({m.x[k], m.y[k]});
                    lowX = std::min(lowX, m.x[k]);
                    highX = std::max(highX, m.x[k]);
                    lowY = std::min(lowY, m.y[k]);
                    highY = std::max(highY, m.y[k]);
                }
                ASSERT_EQ(cells.size(), size_t(width * height))
                    << width << "x" << height << " arm " << armX << "," << armY;
                // Centred on the pivot, or half a cell above or right of it.
                EXPECT_TRUE(lowX + highX == 0 || lowX + highX == 1) << lowX << ".." << highX;
                EXPECT_TRUE(lowY + highY == 0 || lowY + highY == 1) << lowY << ".." << highY;
                // The cells stay close to the box of the turned outline.
                const double length = std::hypot(armX, armY);
                const double c = std::fabs(armX / length), s = std::fabs(armY / length);
                EXPECT_LE(highX - lowX + 1, int(width * c + height * s) + 2)
                    << width << "x" << height << " arm " << armX << "," << armY;
                EXPECT_LE(highY - lowY + 1, int(width * s + height * c) + 2)
                    << width << "x" << height << " arm " << armX << "," << armY;
            }
        }
    }
}

// Turns by multiples of a quarter are rigid: each source pixel moves by the
// exact turn of its offset plus one common shift.
TEST(RotationMappingTest, QuarterTurnsMoveThePictureRigidly) {
    struct Turn {
        int armX, armY;
        int (*x)(int i, int j); // turned position before the common shift
        int (*y)(int i, int j);
    } turns[] = {
        {1, 0, [](int, int j) { return j; }, [](int i, int) { return i; }},
        {0, 1, [](int i, int) { return -i; }, [](int, int j) { return j; }},
        {-1, 0, [](int, int j) { return -j; }, [](int i, int) { return -i; }},
        {0, -1, [](int i, int) { return i; }, [](int, int j) { return -j; }},
        {5, 0, [](int, int j) { return j; }, [](int i, int) { return i; }},
    };
    for (const Turn& t : turns) {
        for (int width = 1; width <= 12; ++width) {
            for (int height = 1; height <= 9; ++height) {
                Mapping m = Map(width, height, t.armX, t.armY);
                const int shiftX = m.x[0] - t.x(0, 0), shiftY = m.y[0] - t.y(0, 0);
                for (int i = 0; i < height; ++i) {
                    for (int j = 0; j < width; ++j) {
                        size_t k = size_t(i * width + j);
                        ASSERT_EQ(m.x[k] - t.x(i, j), shiftX)
                            << "arm " << t.armX << "," << t.armY << " size " << width << "x"
                            << height << " pixel " << i << "," << j;
                        ASSERT_EQ(m.y[k] - t.y(i, j), shiftY);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kv
