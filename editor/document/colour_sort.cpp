/*
 * Puts colours in descending order of ColourKey and looks a colour up in a list kept in that
 * order. The lookup narrows the range by key alone, then lets ColourDistance choose between two
 * neighbours, so a list that does not descend by key misleads it.
 */
#include "colour.h"
#include "descending_order.h"

#include <new>
#include <vector>

namespace kv {

void SortColoursByKey(const Rgb* colours, int* order, int count) {
    // Palettes fit on the stack; long lists (the colours of many local
    // tables) need memory for their keys, and without it are ordered in place.
    constexpr int kShortList = 256;
    if (count <= kShortList) {
        uint32_t keys[kShortList];
        for (int i = 0; i < count; ++i)
            keys[i] = ColourKey(colours[i]);
        OrderByDescending(keys, count, order);
        return;
    }
    try {
        std::vector<uint32_t> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = ColourKey(colours[i]);
        OrderByDescending(keys.data(), count, order);
    } catch (const std::bad_alloc&) {
        OrderByDescendingInPlace(count, order, [colours](int i) { return ColourKey(colours[i]); });
    }
}

int NearestInSorted(Rgb colour, const Rgb* list, int count) {
    if (count <= 0)
        return 0;
    const uint32_t key = ColourKey(colour);
    int lo = 0;
    int hi = count;
    while (hi - lo > 4) {
        const int mid = (lo + hi) / 2;
        if (key > ColourKey(list[mid]))
            hi = mid - 1;
        else
            lo = mid;
    }
    while (lo < hi && ColourKey(list[lo]) > key)
        ++lo;
    // hi starts at count, so a key smaller than the whole list's walks one past the end: with
    // three entries lo reaches 3 and is brought back to 2.
    if (lo > count - 1)
        lo = count - 1;
    if (lo > 0 && ColourDistance(colour, list[lo - 1]) < ColourDistance(colour, list[lo]))
        return lo - 1;
    return lo;
}

} // namespace kv
