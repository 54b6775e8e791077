#pragma once
// The one order by descending key that the palette layout, the colour
// searches and the region rotation share. It is the order an insertion sort
// gives when it takes positions in turn and inserts each into the list built
// so far: a key not greater than the last listed one is appended; otherwise
// its place is narrowed by halving [lo, hi] over the list while hi - lo > 4
// (lo moves to mid when the key is not greater than mid's key), and from lo it
// moves past every greater key. Equal keys therefore do not always keep their
// index order, and the exact order is part of the written files, so every
// ordering of this kind goes through here.

#include <cstdint>
#include <cstring>

namespace kv {

// Lists the positions 0..count-1 of keys into order by descending key in
// O(n log n). Keys must be totally ordered (no NaN). When memory runs out it
// falls back to OrderByDescendingInPlace, so it always succeeds.
void OrderByDescending(const uint32_t* keys, int count, int* order);
void OrderByDescending(const double* keys, int count, int* order);

// The insertion sort itself, step for step: no memory beyond order, but
// quadratic in the worst case. keyOf(position) gives the key of a position.
template <typename KeyOf> void OrderByDescendingInPlace(int count, int* order, KeyOf keyOf) {
    int listed = 0;
    for (int position = 0; position < count; ++position) {
        const auto key = keyOf(position);
        int place = listed;
        if (listed > 0 && key > keyOf(order[listed - 1])) {
            int lo = 0;
            int hi = listed - 1;
            while (hi - lo > 4) {
                const int mid = (lo + hi) / 2;
                if (!(key > keyOf(order[mid]))) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
            while (keyOf(order[lo]) > key) {
                ++lo;
            }
            place = lo;
            std::memmove(order + place + 1, order + place, sizeof(int) * size_t(listed - place));
        }
        order[place] = position;
        ++listed;
    }
}

} // namespace kv
