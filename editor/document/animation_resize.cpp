#include "animation_resize.h"

#include "colour.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The source pixels one output pixel draws on along one axis, with weights
// summing to 1.
struct Taps {
    std::vector<uint32_t> first; // per output pixel: its first entry in the lists below
    std::vector<uint32_t> source;
    std::vector<float> weight;
};

// Keys' cubic convolution kernel (a = -0.5): smooth, and exact on linear ramps.
double Cubic(double t) {
    t = std::fabs(t);
    if (t < 1) {
        return (1.5 * t - 2.5) * t * t + 1;
    }
    if (t < 2) {
        return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    }
    return 0;
}

Taps MakeTaps(uint32_t from, uint32_t to) {
    Taps taps;
    const double scale = double(from) / to;
    for (uint32_t i = 0; i < to; ++i) {
        taps.first.push_back(uint32_t(taps.source.size()));
        if (to < from) {
            // Area average: each source pixel counts by the part of it the
            // output pixel covers.
            const double start = i * scale;
            const double end = start + scale;
            for (auto s = uint32_t(start); s < from && s < end; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(start, double(s));
                if (covered > 0) {
                    taps.source.push_back(s);
                    taps.weight.push_back(float(covered / scale));
                }
            }
        } else {
            const double centre = (i + 0.5) * scale - 0.5;
            const auto base = int64_t(std::floor(centre));
            double total = 0;
            const size_t begin = taps.source.size();
            for (int64_t s = base - 1; s <= base + 2; ++s) {
                const double weight = Cubic(centre - double(s));
                if (weight == 0) {
                    continue;
                }
                taps.source.push_back(uint32_t(std::clamp<int64_t>(s, 0, int64_t(from) - 1)));
                taps.weight.push_back(float(weight));
                total += weight;
            }
            for (size_t k = begin; k < taps.source.size(); ++k) {
                taps.weight[k] = float(taps.weight[k] / total);
            }
        }
    }
    taps.first.push_back(uint32_t(taps.source.size()));
    return taps;
}

// Colour premultiplied by coverage, and the coverage.
struct Sample {
    float red, green, blue, alpha;
};

void Accumulate(Sample& to, const Sample& from, float weight) {
    to.red += from.red * weight;
    to.green += from.green * weight;
    to.blue += from.blue * weight;
    to.alpha += from.alpha * weight;
}

uint8_t Channel(float premultiplied, float alpha) {
    return uint8_t(std::lround(std::clamp(premultiplied / alpha, 0.0f, 255.0f)));
}

void ResizeNearest(const FrameReader& from, const FrameWriter& to) {
    std::vector<uint32_t> columns(to.Width());
    for (uint32_t x = 0; x < to.Width(); ++x) {
        columns[x] = uint32_t((uint64_t(x) * 2 + 1) * from.Width() / (uint64_t(to.Width()) * 2));
    }
    for (uint32_t y = 0; y < to.Height(); ++y) {
        const auto sourceRow =
            uint32_t((uint64_t(y) * 2 + 1) * from.Height() / (uint64_t(to.Height()) * 2));
        const uint8_t* row = from.Row(sourceRow);
        uint8_t* out = to.Row(y);
        for (uint32_t x = 0; x < to.Width(); ++x) {
            out[x] = row[columns[x]];
        }
    }
}

void ResizeSmooth(const FrameReader& from, const FrameWriter& to, PaletteMapper& mapper,
                  const Rgb* palette) {
    const Taps across = MakeTaps(from.Width(), to.Width());
    const Taps down = MakeTaps(from.Height(), to.Height());
    Sample samples[256];
    for (int i = 0; i < 256; ++i) {
        samples[i] = i == 0 ? Sample{0, 0, 0, 0}
                            : Sample{float(palette[i].red), float(palette[i].green),
                                     float(palette[i].blue), 1};
    }
    // Rows scaled across first, then columns down.
    std::vector<Sample> wide(size_t(to.Width()) * from.Height(), Sample{0, 0, 0, 0});
    for (uint32_t y = 0; y < from.Height(); ++y) {
        const uint8_t* row = from.Row(y);
        Sample* out = wide.data() + size_t(y) * to.Width();
        for (uint32_t x = 0; x < to.Width(); ++x) {
            for (uint32_t k = across.first[x]; k < across.first[x + 1]; ++k) {
                Accumulate(out[x], samples[row[across.source[k]]], across.weight[k]);
            }
        }
    }
    std::vector<Sample> line(to.Width());
    for (uint32_t y = 0; y < to.Height(); ++y) {
        std::fill(line.begin(), line.end(), Sample{0, 0, 0, 0});
        for (uint32_t k = down.first[y]; k < down.first[y + 1]; ++k) {
            const Sample* in = wide.data() + size_t(down.source[k]) * to.Width();
            for (uint32_t x = 0; x < to.Width(); ++x) {
                Accumulate(line[x], in[x], down.weight[k]);
            }
        }
        uint8_t* out = to.Row(y);
        for (uint32_t x = 0; x < to.Width(); ++x) {
            const Sample& s = line[x];
            out[x] = s.alpha < 0.5f
                         ? 0
                         : mapper.Nearest(Rgb{Channel(s.red, s.alpha), Channel(s.green, s.alpha),
                                              Channel(s.blue, s.alpha)});
        }
    }
}

} // namespace

PaletteMapper::PaletteMapper(const Rgb* palette, const bool* used) {
    for (int pass = 0; pass < 2 && colours_.empty(); ++pass) {
        for (int i = 1; i < 256; ++i) {
            if (pass == 1 || used[i]) {
                colours_.push_back(palette[i]);
                indices_.push_back(uint8_t(i));
            }
        }
    }
}

uint8_t PaletteMapper::Nearest(Rgb colour) {
    const uint32_t key = uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue;
    if (const auto found = known_.find(key); found != known_.end()) {
        return found->second;
    }
    const uint8_t index =
        indices_[size_t(NearestColour(colour, colours_.data(), int(colours_.size())))];
    known_.emplace(key, index);
    return index;
}

void ResizeFrame(const FrameReader& from, const FrameWriter& to, ResizeFilter filter,
                 PaletteMapper& mapper, const Rgb* palette) {
    if (filter == ResizeFilter::kNearest) {
        ResizeNearest(from, to);
    } else {
        ResizeSmooth(from, to, mapper, palette);
    }
}

std::unique_ptr<bool[]> UsedEntries(const GifDocument& doc) {
    auto used = std::make_unique<bool[]>(256);
    for (const ImageBlock* image : Images(doc)) {
        const FrameReader frame = ReadFrame(*image);
        const uint8_t* pixels = frame.Pixels();
        for (size_t i = 0; i < frame.Size(); ++i) {
            used[pixels[i]] = true;
        }
    }
    return used;
}

} // namespace kv
