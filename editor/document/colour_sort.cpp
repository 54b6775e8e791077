#include "colour.h"

namespace kv {

void SortColoursByKey(const Rgb* colours, int* order, int count) {
    OrderByDescending(count, order, [colours](int i) { return ColourKey(colours[i]); });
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
    if (lo > count - 1)
        lo = count - 1;
    if (lo > 0 && ColourDistance(colour, list[lo - 1]) < ColourDistance(colour, list[lo]))
        return lo - 1;
    return lo;
}

} // namespace kv
