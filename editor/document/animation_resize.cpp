/*
 * Scales the frames of an animation, redrawing just the output that a change in the source can
 * reach. SurveyFrames goes over the document once for the changed boxes and the palette entries in
 * use, which are what FrameResizer takes. Resize turns a changed box into a range of output pixels
 * through the filter taps, redraws that range in lastTo_ and copies the whole of lastTo_ out.
 * Smooth drawing blends colours across and then down, and PaletteMapper brings each blend back to
 * a palette index. Since lastTo_ carries over, frames must come in order, each with its own box.
 */
#include "animation_resize.h"

#include "colour.h"
#include "frame_cache.h"
#include "frame_difference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// Keys' cubic convolution kernel (a = -0.5): smooth, and exact on linear ramps.
double Cubic(double t) {
    // Symmetric about 0: the weight is 1 at 0, 0.5625 at 0.5, 0 at 1, -0.0625 at 1.5 and 0 from 2
    // on. The negative part lets a blend overshoot the colours it is made of, which Channel
    // clamps.
    t = std::fabs(t);
    if (t < 1) {
        return (1.5 * t - 2.5) * t * t + 1;
    }
    if (t < 2) {
        return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    }
    return 0;
}

// Lists, for one axis, the source pixels and weights of each output pixel in turn. The taps of
// output pixel i are the entries from first[i] up to first[i + 1].
ResizeTaps MakeTaps(uint32_t from, uint32_t to, ResizeFilter filter) {
    ResizeTaps taps;
    const double scale = double(from) / to;
    for (uint32_t i = 0; i < to; ++i) {
        taps.first.push_back(uint32_t(taps.source.size()));
        if (filter == ResizeFilter::kNearest) {
            // The source pixel under the output pixel's centre.
            taps.source.push_back(uint32_t((uint64_t(i) * 2 + 1) * from / (uint64_t(to) * 2)));
            taps.weight.push_back(1);
        } else if (to < from) {
            // Area average: each source pixel counts by the part of it the
            // output pixel covers.
            const double start = i * scale;
            // From 5 pixels to 2 the scale is 2.5: output 0 covers 0 to 2.5 and takes pixels 0 and
            // 1 with weight 0.4 each and pixel 2 with 0.2. The test against from stops a
            // rounded-up end from reaching past the last pixel.
            const double end = start + scale;
            for (auto s = uint32_t(start); s < from && s < end; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(start, double(s));
                if (covered > 0) {
                    taps.source.push_back(s);
                    taps.weight.push_back(float(covered / scale));
                }
            }
        } else {
            // The output pixel's centre on a scale where source pixel s lies at s. From 4 pixels
            // to 8, output 1 has its centre at 0.25, so base is 0 and the taps are -1 to 2.
            const double centre = (i + 0.5) * scale - 0.5;
            const auto base = int64_t(std::floor(centre));
            double total = 0;
            const size_t begin = taps.source.size();
            for (int64_t s = base - 1; s <= base + 2; ++s) {
                const double weight = Cubic(centre - double(s));
                // When the centre falls on a source pixel, as it does with equal sizes, the
                // neighbours weigh 0 and the pixel is copied by a single tap.
                if (weight == 0) {
                    continue;
                }
                // Taps beyond an edge fall on the edge pixel, so a source pixel can occur more
                // than once in a run.
                taps.source.push_back(uint32_t(std::clamp<int64_t>(s, 0, int64_t(from) - 1)));
                taps.weight.push_back(float(weight));
                total += weight;
            }
            // Dividing by the sum keeps an even area at its own colour and full coverage.
            for (size_t k = begin; k < taps.source.size(); ++k) {
                taps.weight[k] = float(taps.weight[k] / total);
            }
        }
    }
    // The closing entry, which gives the last output pixel its end too.
    taps.first.push_back(uint32_t(taps.source.size()));
    return taps;
}

// The lowest and highest source pixel output pixel i draws on.
uint32_t LowestSource(const ResizeTaps& taps, uint32_t i) {
    return *std::min_element(taps.source.begin() + taps.first[i],
                             taps.source.begin() + taps.first[i + 1]);
}
uint32_t HighestSource(const ResizeTaps& taps, uint32_t i) {
    return *std::max_element(taps.source.begin() + taps.first[i],
                             taps.source.begin() + taps.first[i + 1]);
}

// The output pixels [*begin, *end) holding every output pixel whose filter
// reaches a source pixel of [low, high). (The runs of source pixels move
// forward with the output pixel, but a tap of weight 0 left out can make the
// lowest source step back by one: every output pixel is looked at.)
void ReachingOutputs(const ResizeTaps& taps, uint32_t low, uint32_t high, uint32_t* begin,
                     uint32_t* end) {
    // A range nothing reaches stays at begin = count and end = 0, so loops over it do not run.
    // That happens with kNearest: from 10 pixels to 4, a change in source pixel 2 alone reaches no
    // output.
    const auto count = uint32_t(taps.first.size() - 1);
    *begin = count;
    *end = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (HighestSource(taps, i) >= low && LowestSource(taps, i) < high) {
            *begin = std::min(*begin, i);
            *end = i + 1;
        }
    }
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

// Rounded half up (the value is never negative), without a library call.
uint8_t Channel(float premultiplied, float alpha) {
    // Dividing by the coverage gives the plain colour back. DrawSmooth calls this with an alpha of
    // at least 0.5, so the division is defined.
    return uint8_t(std::clamp(premultiplied / alpha, 0.0f, 255.0f) + 0.5f);
}

constexpr uint32_t kSlotBits = 15;
// Empty slots hold 0, which no key with this bit equals. Without it black would match an empty
// slot and get index 0, the transparent entry.
constexpr uint32_t kFilled = 1u << 24;

uint32_t Slot(uint32_t key) {
    // The product wraps at 32 bits and its top kSlotBits bits are the slot. Colours that share a
    // slot replace each other, which costs a new search but no wrong answer, as the full key is
    // compared.
    return (key * 2654435761u) >> (32 - kSlotBits);
}

// The least distance from a colour to any candidate whose red differs from
// the colour's by difference: the red bits alone, halved as the smallest
// weight for brightness (see ColourDistance) would halve them.
uint32_t RedBound(int difference) {
    const uint32_t red = ColourKey(uint8_t(difference), 0, 0);
    return difference >= 16 ? red : red / 2;
}

} // namespace

PaletteMapper::PaletteMapper(const Rgb* palette, const bool* used)
    : slotColours_(size_t(1) << kSlotBits, 0), slotIndices_(size_t(1) << kSlotBits, 0) {
    // The second pass runs only when the first found nothing. It leaves at least one candidate in
    // colours_, which Search needs for its result.
    for (int pass = 0; pass < 2 && colours_.empty(); ++pass) {
        for (int i = 1; i < 256; ++i) {
            if (pass == 1 || used[i]) {
                colours_.push_back(palette[i]);
                indices_.push_back(uint8_t(i));
            }
        }
    }
    for (size_t i = 0; i < colours_.size(); ++i) {
        byRed_.push_back(uint16_t(i));
    }
    std::stable_sort(byRed_.begin(), byRed_.end(),
                     [this](uint16_t a, uint16_t b) { return colours_[a].red < colours_[b].red; });
}

// The same answer as NearestColour over colours_ (the first of equals wins),
// looking at the candidates of near reds only.
uint8_t PaletteMapper::Search(Rgb colour) const {
    uint32_t best = UINT32_MAX;
    size_t nearest = 0;
    const auto consider = [&](size_t position) {
        const uint16_t candidate = byRed_[position];
        // Strictly greater: a candidate whose bound equals best may still tie and win by its
        // earlier position.
        if (RedBound(std::abs(int(colours_[candidate].red) - colour.red)) > best) {
            return false;
        }
        const uint32_t distance = ColourDistance(colour, colours_[candidate]);
        // Candidates arrive in order of red, not of the palette, so a tie has to be settled by
        // position.
        if (distance < best || (distance == best && candidate < nearest)) {
            best = distance;
            nearest = candidate;
        }
        return true;
    };
    // The first candidate whose red is not below the colour's. The walk up starts on it and the
    // walk down just below it, so each candidate is met once at most and red differences do not
    // shrink along either walk.
    const auto middle =
        size_t(std::lower_bound(byRed_.begin(), byRed_.end(), colour.red,
                                [this](uint16_t a, uint8_t red) { return colours_[a].red < red; }) -
               byRed_.begin());
    for (size_t up = middle; up < byRed_.size() && consider(up); ++up) {
    }
    // The test comes before the decrement: position 0 is still looked at, and with middle at 0 the
    // loop does not start.
    for (size_t down = middle; down-- > 0 && consider(down);) {
    }
    return indices_[nearest];
}

// A miss overwrites the slot, so even a lookup changes the mapper: threads must not share one
// without a lock.
uint8_t PaletteMapper::Nearest(Rgb colour) {
    const uint32_t key =
        uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue | kFilled;
    const uint32_t slot = Slot(key);
    if (slotColours_[slot] != key) {
        slotColours_[slot] = key;
        slotIndices_[slot] = Search(colour);
    }
    return slotIndices_[slot];
}

// The palette is kept by pointer for DrawSmooth, while the mapper copies its candidates. The 256
// colours must therefore outlive the resizer and not change; used is read here only.
FrameResizer::FrameResizer(ResizeFilter filter, const Rgb* palette, const bool* used)
    : filter_(filter), palette_(palette), mapper_(palette, used) {}

void FrameResizer::Prepare(uint32_t fromWidth, uint32_t fromHeight, uint32_t toWidth,
                           uint32_t toHeight) {
    fromWidth_ = fromWidth;
    fromHeight_ = fromHeight;
    toWidth_ = toWidth;
    toHeight_ = toHeight;
    across_ = MakeTaps(fromWidth, toWidth, filter_);
    down_ = MakeTaps(fromHeight, toHeight, filter_);
    lastTo_.assign(size_t(toWidth) * toHeight, 0);
}

PixelRect FrameResizer::Resize(const FrameReader& from, const FrameWriter& to, PixelRect changed) {
    if (from.Width() != fromWidth_ || from.Height() != fromHeight_ || to.Width() != toWidth_ ||
        to.Height() != toHeight_ || lastTo_.empty()) {
        Prepare(from.Width(), from.Height(), to.Width(), to.Height());
        // lastTo_ holds only zeros after Prepare, so the caller's box no longer tells what must be
        // drawn.
        changed = PixelRect{0, 0, int32_t(fromWidth_), int32_t(fromHeight_)};
    }
    changed = ClipToCanvas(changed, fromWidth_, fromHeight_);
    PixelRect drawn{0, 0, 0, 0};
    if (!changed.empty()) {
        uint32_t left = 0, right = 0, low = 0, high = 0;
        ReachingOutputs(across_, uint32_t(changed.left), uint32_t(changed.left + changed.width),
                        &left, &right);
        ReachingOutputs(down_, uint32_t(changed.bottom), uint32_t(changed.bottom + changed.height),
                        &low, &high);
        if (filter_ == ResizeFilter::kNearest) {
            DrawNearest(from.Pixels(), left, right, low, high);
        } else {
            DrawSmooth(from.Pixels(), left, right, low, high);
        }
        drawn = ClipToCanvas(
            PixelRect{int32_t(left), int32_t(low), int32_t(right - left), int32_t(high - low)},
            toWidth_, toHeight_);
    }
    // Copied whole even when nothing changed, since nothing is assumed about what to held before.
    // The rows of to must follow each other without padding.
    std::memcpy(to.Pixels(), lastTo_.data(), lastTo_.size());
    return drawn;
}

void FrameResizer::DrawNearest(const uint8_t* from, uint32_t left, uint32_t right, uint32_t low,
                               uint32_t high) {
    for (uint32_t y = low; y < high; ++y) {
        // Nearest taps have one entry for each output pixel, so first[y] alone finds the source
        // row.
        const uint8_t* row = from + size_t(down_.source[down_.first[y]]) * fromWidth_;
        uint8_t* out = lastTo_.data() + size_t(y) * toWidth_;
        for (uint32_t x = left; x < right; ++x) {
            out[x] = row[across_.source[across_.first[x]]];
        }
    }
}

void FrameResizer::DrawSmooth(const uint8_t* from, uint32_t left, uint32_t right, uint32_t low,
                              uint32_t high) {
    // ReachingOutputs may give a begin beyond its end, and the unsigned differences below would
    // then wrap to huge sizes.
    if (left >= right || low >= high) {
        return;
    }
    Sample samples[256];
    for (int i = 0; i < 256; ++i) {
        // Transparent pixels add neither colour nor coverage, so they do not darken edges. Red 200
        // at weight 0.6 beside a transparent pixel at 0.4 sums to 120 with alpha 0.6, and Channel
        // gives 200 again.
        samples[i] = i == 0 ? Sample{0, 0, 0, 0}
                            : Sample{float(palette_[i].red), float(palette_[i].green),
                                     float(palette_[i].blue), 1};
    }
    // The source rows the output rows draw on, scaled across first (only the
    // output columns wanted), then down.
    const uint32_t firstRow = LowestSource(down_, low);
    const uint32_t rows = HighestSource(down_, high - 1) + 1 - firstRow;
    const uint32_t columns = right - left;
    std::vector<Sample> wide(size_t(columns) * rows, Sample{0, 0, 0, 0});
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* row = from + size_t(firstRow + r) * fromWidth_;
        Sample* out = wide.data() + size_t(r) * columns;
        for (uint32_t x = left; x < right; ++x) {
            for (uint32_t k = across_.first[x]; k < across_.first[x + 1]; ++k) {
                Accumulate(out[x - left], samples[row[across_.source[k]]], across_.weight[k]);
            }
        }
    }
    std::vector<Sample> line(columns);
    for (uint32_t y = low; y < high; ++y) {
        std::fill(line.begin(), line.end(), Sample{0, 0, 0, 0});
        for (uint32_t k = down_.first[y]; k < down_.first[y + 1]; ++k) {
            const Sample* in = wide.data() + size_t(down_.source[k] - firstRow) * columns;
            for (uint32_t x = 0; x < columns; ++x) {
                Accumulate(line[x], in[x], down_.weight[k]);
            }
        }
        uint8_t* out = lastTo_.data() + size_t(y) * toWidth_ + left;
        for (uint32_t x = 0; x < columns; ++x) {
            const Sample& s = line[x];
            // Coverage of exactly one half still counts as opaque.
            out[x] = s.alpha < 0.5f
                         ? 0
                         : mapper_.Nearest(Rgb{Channel(s.red, s.alpha), Channel(s.green, s.alpha),
                                               Channel(s.blue, s.alpha)});
        }
    }
}

FrameSurvey SurveyFrames(const GifDocument& doc) {
    FrameSurvey survey;
    // A frame uses what the frame before used, except where it differs.
    FrameReader previous;
    const ImageBlock* previousImage = nullptr;
    for (const ImageBlock* image : Images(doc)) {
        FrameReader frame = ReadFrame(*image);
        if (!frame.Present()) {
            continue;
        }
        PixelRect box{0, 0, int32_t(frame.Width()), int32_t(frame.Height())};
        if (previous.Present() && previous.Width() == frame.Width() &&
            previous.Height() == frame.Height()) {
            box = DifferingBoxWithin(previous.Pixels(), frame.Pixels(), frame.Width(),
                                     frame.Height(), FrameDifferenceBound(*image, *previousImage));
        }
        for (int32_t y = box.bottom; y < box.bottom + box.height; ++y) {
            const uint8_t* row = frame.Row(uint32_t(y)) + box.left;
            for (int32_t x = 0; x < box.width; ++x) {
                survey.used[row[x]] = true;
            }
        }
        // Images without pixels were passed over and add no box, so a caller must skip them too or
        // the boxes no longer match the frames.
        survey.changed.push_back(box);
        // previous is the last frame that had pixels, so an image without any in between does not
        // force a whole-frame box. frame is not used after the move.
        previous = std::move(frame);
        previousImage = image;
    }
    return survey;
}

} // namespace kv
