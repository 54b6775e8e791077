#include "descending_order.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace kv {
namespace {

// Counts of listed positions per key rank (rank 0 = greatest key).
class RankCounter {
  public:
    explicit RankCounter(size_t ranks) : tree_(ranks + 1, 0) {}
    void Add(size_t rank) {
        for (size_t i = rank + 1; i < tree_.size(); i += i & (~i + 1)) {
            ++tree_[i];
        }
    }
    // Listed positions whose rank is below rank, i.e. whose key is greater.
    size_t Before(size_t rank) const {
        size_t total = 0;
        for (size_t i = rank; i > 0; i -= i & (~i + 1)) {
            total += tree_[i];
        }
        return total;
    }

  private:
    std::vector<size_t> tree_;
};

// In a list sorted by descending key with g keys greater than the new key and
// e keys not smaller, the narrowing compares only against e (mid < e exactly
// when mid's key is not smaller), and the place is max(g, lo). So the new
// position lands among the positions of its own key, at offset max(g, lo) - g,
// and only the per-key sequences need to be kept.
template <typename Key> void OrderByRanks(const Key* keys, int count, int* order) {
    std::vector<Key> distinct(keys, keys + count);
    std::sort(distinct.begin(), distinct.end(), std::greater<Key>());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    auto rankOf = [&distinct](Key key) {
        return size_t(std::lower_bound(distinct.begin(), distinct.end(), key, std::greater<Key>()) -
                      distinct.begin());
    };

    // The positions of each key form a linked list. The place found is never
    // more than five entries before the end of its list (lo ends at most five
    // below e), so it is reached by walking back from the tail.
    constexpr int kNone = -1;
    RankCounter counter(distinct.size());
    std::vector<int> next(size_t(count), kNone), previous(size_t(count), kNone);
    std::vector<int> head(distinct.size(), kNone), tail(distinct.size(), kNone);
    std::vector<size_t> runLength(distinct.size(), 0);
    for (int position = 0; position < count; ++position) {
        const size_t rank = rankOf(keys[position]);
        const size_t size = runLength[rank];
        const size_t greater = counter.Before(rank);
        const size_t notSmaller = greater + size;
        size_t offset = size; // appended: not greater than the last listed key
        if (notSmaller != size_t(position)) {
            size_t lo = 0;
            size_t hi = size_t(position) - 1;
            while (hi - lo > 4) {
                const size_t mid = (lo + hi) / 2;
                if (mid < notSmaller) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
            offset = std::max(greater, lo) - greater;
        }
        const size_t p = size_t(position);
        if (offset == size) {
            previous[p] = tail[rank];
            if (tail[rank] != kNone) {
                next[size_t(tail[rank])] = position;
            } else {
                head[rank] = position;
            }
            tail[rank] = position;
        } else {
            int before = tail[rank]; // the position now at offset
            for (size_t steps = size - 1 - offset; steps > 0; --steps) {
                before = previous[size_t(before)];
            }
            const int after = previous[size_t(before)];
            next[p] = before;
            previous[p] = after;
            previous[size_t(before)] = position;
            if (after != kNone) {
                next[size_t(after)] = position;
            } else {
                head[rank] = position;
            }
        }
        ++runLength[rank];
        counter.Add(rank);
    }

    int* out = order;
    for (size_t rank = 0; rank < distinct.size(); ++rank) {
        for (int position = head[rank]; position != kNone; position = next[size_t(position)]) {
            *out++ = position;
        }
    }
}

template <typename Key> void OrderKeys(const Key* keys, int count, int* order) {
    if (count <= 0) {
        return;
    }
    try {
        OrderByRanks(keys, count, order);
    } catch (const std::bad_alloc&) {
        OrderByDescendingInPlace(count, order, [keys](int position) { return keys[position]; });
    }
}

} // namespace

void OrderByDescending(const uint32_t* keys, int count, int* order) {
    OrderKeys(keys, count, order);
}

void OrderByDescending(const double* keys, int count, int* order) {
    OrderKeys(keys, count, order);
}

} // namespace kv
