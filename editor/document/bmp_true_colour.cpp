#include "bmp_true_colour.h"

#include "error_codes.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace kv {
namespace {

constexpr uint32_t kColourSpace = 1u << 24;

uint32_t KeyAt(const uint8_t* pixel) {
    return uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0]; // red high
}

// The used levels of one channel, grouped: each group is an interval of
// original levels that all take the group's count-weighted mean.
class ChannelLevels {
  public:
    struct Group {
        int low;
        int high;
        uint64_t count;
        uint64_t sum; // level × pixel count, summed over the group
        int Mean() const { return int((sum + count / 2) / count); }
    };

    explicit ChannelLevels(const std::array<uint64_t, 256>& histogram) {
        for (int level = 0; level < 256; ++level) {
            if (histogram[level] != 0) {
                groups_.push_back({level, level, histogram[level], histogram[level] * level});
            }
        }
    }

    size_t GroupCount() const { return groups_.size(); }

    // Cheapest merge of this channel: a group's cost is its pixel count times
    // the distance to the nearest neighbouring group. Returns false when the
    // channel has a single level left.
    bool CheapestMerge(uint64_t& cost, size_t& from, size_t& into) const {
        bool found = false;
        for (size_t g = 0; g < groups_.size(); ++g) {
            int mean = groups_[g].Mean();
            int best = -1;
            size_t bestNeighbour = 0;
            for (size_t neighbour : {g - 1, g + 1}) {
                if (neighbour >= groups_.size()) {
                    continue; // also catches g - 1 wrapping below 0
                }
                int distance = groups_[neighbour].Mean() - mean;
                distance = distance < 0 ? -distance : distance;
                if (best < 0 || distance < best ||
                    (distance == best && groups_[neighbour].count > groups_[bestNeighbour].count)) {
                    best = distance;
                    bestNeighbour = neighbour;
                }
            }
            if (best < 0) {
                continue;
            }
            uint64_t groupCost = groups_[g].count * uint64_t(best);
            if (!found || groupCost < cost) {
                found = true;
                cost = groupCost;
                from = g;
                into = bestNeighbour;
            }
        }
        return found;
    }

    void Merge(size_t from, size_t into) {
        Group& target = groups_[into];
        const Group& source = groups_[from];
        target.low = target.low < source.low ? target.low : source.low;
        target.high = target.high > source.high ? target.high : source.high;
        target.count += source.count;
        target.sum += source.sum;
        groups_.erase(groups_.begin() + std::ptrdiff_t(from));
    }

    // Level each original level is shown as; levels not in the picture are left alone.
    void FillMap(uint8_t map[256]) const {
        for (const Group& group : groups_) {
            for (int level = group.low; level <= group.high; ++level) {
                map[level] = uint8_t(group.Mean());
            }
        }
    }

    // Which group each original level belongs to.
    void FillGroupIndex(uint8_t index[256]) const {
        for (size_t g = 0; g < groups_.size(); ++g) {
            for (int level = groups_[g].low; level <= groups_[g].high; ++level) {
                index[level] = uint8_t(g);
            }
        }
    }

  private:
    std::vector<Group> groups_;
};

class LevelMerger {
  public:
    explicit LevelMerger(const std::array<std::array<uint64_t, 256>, 3>& histograms)
        : channels_{ChannelLevels(histograms[0]), ChannelLevels(histograms[1]),
                    ChannelLevels(histograms[2])} {}

    // Merges the cheapest level of any channel; false when nothing is left to
    // merge. Only the channel merged last needs its cheapest merge found again.
    bool Step() {
        int best = -1;
        for (size_t c = 0; c < 3; ++c) {
            Candidate& candidate = candidates_[c];
            if (!candidate.known) {
                candidate.exists =
                    channels_[c].CheapestMerge(candidate.cost, candidate.from, candidate.into);
                candidate.known = true;
            }
            if (candidate.exists && (best < 0 || candidate.cost < candidates_[size_t(best)].cost)) {
                best = int(c);
            }
        }
        if (best < 0) {
            return false;
        }
        Candidate& chosen = candidates_[size_t(best)];
        channels_[size_t(best)].Merge(chosen.from, chosen.into);
        chosen.known = false;
        return true;
    }

    // Upper bound of the number of colours the merged levels can form.
    uint64_t LevelProduct() const {
        return uint64_t(channels_[0].GroupCount()) * channels_[1].GroupCount() *
               channels_[2].GroupCount();
    }

    const ChannelLevels& Channel(size_t c) const { return channels_[c]; }

  private:
    struct Candidate {
        bool known = false;
        bool exists = false;
        uint64_t cost = 0;
        size_t from = 0;
        size_t into = 0;
    };
    ChannelLevels channels_[3];
    Candidate candidates_[3];
};

// Where the levels of each channel stand after some number of merges: the
// group each original level belongs to and the level it is shown as.
struct LevelMaps {
    uint8_t group[3][256];
    uint8_t shown[3][256];

    explicit LevelMaps(const LevelMerger& merger) : group{}, shown{} {
        for (size_t c = 0; c < 3; ++c) {
            merger.Channel(c).FillGroupIndex(group[c]);
            merger.Channel(c).FillMap(shown[c]);
        }
    }
};

// Number of distinct colours the merged levels leave, counted up to limit + 1.
int CountMergedColours(const LevelMaps& maps, const std::vector<uint32_t>& distinct,
                       std::vector<uint64_t>& seen, int limit) {
    std::vector<uint32_t> marked;
    int count = 0;
    for (uint32_t key : distinct) {
        uint32_t merged = uint32_t(maps.group[0][key >> 16]) << 16 |
                          uint32_t(maps.group[1][(key >> 8) & 0xFF]) << 8 |
                          maps.group[2][key & 0xFF];
        uint64_t bit = uint64_t(1) << (merged % 64);
        if ((seen[merged / 64] & bit) == 0) {
            seen[merged / 64] |= bit;
            marked.push_back(merged);
            if (++count > limit) {
                break;
            }
        }
    }
    for (uint32_t merged : marked) {
        seen[merged / 64] = 0;
    }
    return count;
}

// Small open-addressing table from a merged colour to its palette index.
class PaletteIndex {
  public:
    // Index of key, adding it as the next colour when new.
    int Find(uint32_t key, int& colourCount) {
        size_t slot = (key * 2654435761u) >> 22; // 1024 slots, four times the colours
        while (slots_[slot] != 0) {
            if (slots_[slot] - 1 == key) {
                return indices_[slot];
            }
            slot = (slot + 1) % kSlots;
        }
        slots_[slot] = key + 1;
        indices_[slot] = colourCount;
        return colourCount++;
    }

  private:
    static constexpr size_t kSlots = 1024;
    uint32_t slots_[kSlots] = {};
    int indices_[kSlots] = {};
};

} // namespace

ErrorCode ReduceTrueColour(const uint8_t* bits, size_t stride, uint32_t width, uint32_t height,
                           uint8_t* indices, size_t indexStride, Rgb* palette, int* colourCount) {
    try {
        std::array<std::array<uint64_t, 256>, 3> histograms{};
        std::vector<uint64_t> seen(kColourSpace / 64);
        std::vector<uint32_t> distinct;
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* pixel = bits + y * stride;
            for (uint32_t x = 0; x < width; ++x, pixel += 3) {
                uint32_t key = KeyAt(pixel);
                ++histograms[0][pixel[2]];
                ++histograms[1][pixel[1]];
                ++histograms[2][pixel[0]];
                uint64_t bit = uint64_t(1) << (key % 64);
                if ((seen[key / 64] & bit) == 0) {
                    seen[key / 64] |= bit;
                    distinct.push_back(key);
                }
            }
        }
        std::fill(seen.begin(), seen.end(), 0);

        // Merge until the levels alone allow no more than 256 colours. Merges
        // only ever join colours, so the number of colours falls with each
        // merge: search the recorded steps for the fewest merges that are enough.
        LevelMerger merger(histograms);
        std::vector<LevelMaps> afterMerges{LevelMaps(merger)};
        size_t enough = 0;
        if (distinct.size() > size_t(kMaxTrueColourPalette)) {
            while (merger.LevelProduct() > uint64_t(kMaxTrueColourPalette) && merger.Step()) {
                afterMerges.emplace_back(merger);
            }
            enough = afterMerges.size() - 1;
            size_t tooFew = 0;
            while (enough - tooFew > 1) {
                size_t middle = (tooFew + enough) / 2;
                if (CountMergedColours(afterMerges[middle], distinct, seen,
                                       kMaxTrueColourPalette) <= kMaxTrueColourPalette) {
                    enough = middle;
                } else {
                    tooFew = middle;
                }
            }
        }
        const auto& shown = afterMerges[enough].shown;

        // Each colour of the palette becomes the mean of the pixels it stands
        // for, which is closer to them than the merged channel levels alone.
        PaletteIndex index;
        int count = 0;
        std::array<std::array<uint64_t, 4>, kMaxTrueColourPalette> sums{};
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* pixel = bits + y * stride;
            uint8_t* out = indices + y * indexStride;
            for (uint32_t x = 0; x < width; ++x, pixel += 3) {
                uint32_t key = uint32_t(shown[0][pixel[2]]) << 16 |
                               uint32_t(shown[1][pixel[1]]) << 8 | shown[2][pixel[0]];
                int found = index.Find(key, count);
                std::array<uint64_t, 4>& sum = sums[size_t(found)];
                sum[0] += pixel[2];
                sum[1] += pixel[1];
                sum[2] += pixel[0];
                ++sum[3];
                out[x] = uint8_t(found);
            }
        }
        for (int i = 0; i < count; ++i) {
            const std::array<uint64_t, 4>& sum = sums[size_t(i)];
            palette[i] = Rgb{uint8_t((sum[0] + sum[3] / 2) / sum[3]),
                             uint8_t((sum[1] + sum[3] / 2) / sum[3]),
                             uint8_t((sum[2] + sum[3] / 2) / sum[3])};
        }
        *colourCount = count;
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

} // namespace kv
