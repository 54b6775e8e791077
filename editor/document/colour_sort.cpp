#include "colour.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace kv {

namespace {

// The list OrderByDescending builds, kept in blocks so that an insertion
// moves at most a block instead of the whole tail: a long list (the colours
// of many local tables) would otherwise cost time quadratic in its length.
class BlockedList {
  public:
    int At(size_t index) const {
        const size_t block = BlockOf(index);
        return blocks_[block][index - starts_[block]];
    }

    void Insert(size_t index, int value) {
        if (blocks_.empty()) {
            blocks_.emplace_back();
            blocks_.back().reserve(2 * kBlockSize);
            starts_.push_back(0);
        }
        const size_t block = BlockOf(index);
        std::vector<int>& items = blocks_[block];
        items.insert(items.begin() + std::ptrdiff_t(index - starts_[block]), value);
        for (size_t later = block + 1; later < starts_.size(); ++later) {
            ++starts_[later];
        }
        ++size_;
        if (items.size() >= 2 * kBlockSize) {
            std::vector<int> back(items.begin() + kBlockSize, items.end());
            items.resize(kBlockSize);
            back.reserve(2 * kBlockSize);
            blocks_.insert(blocks_.begin() + std::ptrdiff_t(block + 1), std::move(back));
            starts_.insert(starts_.begin() + std::ptrdiff_t(block + 1),
                           starts_[block] + kBlockSize);
        }
    }

    void CopyTo(int* into) const {
        for (const std::vector<int>& items : blocks_) {
            into = std::copy(items.begin(), items.end(), into);
        }
    }

  private:
    static constexpr size_t kBlockSize = 256;

    // The block holding index; the last block for the index just past the end.
    size_t BlockOf(size_t index) const {
        return size_t(std::upper_bound(starts_.begin(), starts_.end(), index) - starts_.begin()) -
               1;
    }

    std::vector<std::vector<int>> blocks_;
    std::vector<size_t> starts_; // index of each block's first item
    size_t size_ = 0;
};

// OrderByDescending step for step (the same comparisons, so the same order
// among equal keys) on a blocked list.
void OrderKeysByDescending(const std::vector<uint32_t>& keys, int* order) {
    BlockedList list;
    const int count = int(keys.size());
    for (int position = 0; position < count; ++position) {
        const uint32_t value = keys[size_t(position)];
        const int listed = position;
        int place = listed;
        if (listed > 0 && value > keys[size_t(list.At(size_t(listed - 1)))]) {
            int lo = 0;
            int hi = listed - 1;
            while (hi - lo > 4) {
                const int mid = (lo + hi) / 2;
                if (value <= keys[size_t(list.At(size_t(mid)))])
                    lo = mid;
                else
                    hi = mid - 1;
            }
            while (keys[size_t(list.At(size_t(lo)))] > value)
                ++lo;
            place = lo;
        }
        list.Insert(size_t(place), position);
    }
    list.CopyTo(order);
}

} // namespace

void SortColoursByKey(const Rgb* colours, int* order, int count) {
    // Short lists are quicker in place.
    constexpr int kLongList = 2048;
    if (count >= kLongList) {
        try {
            std::vector<uint32_t> keys(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                keys[size_t(i)] = ColourKey(colours[i]);
            OrderKeysByDescending(keys, order);
            return;
        } catch (const std::bad_alloc&) {
            // Sorting in place needs no memory.
        }
    }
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
