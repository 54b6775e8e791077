#include "flood_fill.h"

#include "error_codes.h"
#include "frame_access.h"
#include "plot_gate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace kv {

namespace {

struct Seed {
    int64_t row;
    int64_t index; // row × width + column
};

// Scanline fill: each seed grows into the longest run of the colour on its
// row, and the rows above and below get one seed per stretch of the colour
// beside the run. The stack grows as needed, so a region of any shape is
// found in one pass over its pixels. The region is left marked in a map of
// its own; the frame is not touched.
class RegionFinder {
  public:
    RegionFinder(const uint8_t* pixels, int64_t width, int64_t height)
        : pixels_(pixels), width_(width), height_(height),
          filled_(size_t(width) * size_t(height), 0) {}

    void Find(int64_t column, int64_t row) {
        colour_ = pixels_[row * width_ + column];
        low_ = high_ = row;
        std::vector<Seed> stack{{row, row * width_ + column}};
        while (!stack.empty()) {
            const int64_t seed = stack.back().index;
            const int64_t seedRow = stack.back().row;
            stack.pop_back();
            if (filled_[size_t(seed)] != 0)
                continue;
            const int64_t base = seedRow * width_;
            int64_t left = seed, right = seed;
            while (left > base && Open(left - 1))
                --left;
            while (right + 1 < base + width_ && Open(right + 1))
                ++right;
            std::memset(filled_.data() + left, 1, size_t(right - left + 1));
            low_ = std::min(low_, seedRow);
            high_ = std::max(high_, seedRow);
            if (seedRow + 1 < height_)
                SeedStretches(seedRow + 1, left + width_, right + width_, stack);
            if (seedRow > 0)
                SeedStretches(seedRow - 1, left - width_, right - width_, stack);
        }
    }

    // Paints the region through the pixel gate, a row at a time.
    void Paint(const PaintTarget& target) const {
        for (int64_t row = low_; row <= high_; ++row) {
            const size_t base = size_t(row * width_);
            PlotOrMaskSelected(target, base, size_t(width_), filled_.data() + base,
                               target.drawColour);
        }
    }

  private:
    bool Open(int64_t index) const {
        return pixels_[index] == colour_ && filled_[size_t(index)] == 0;
    }

    // Pushes one seed for each stretch of open pixels from first to last.
    void SeedStretches(int64_t row, int64_t first, int64_t last, std::vector<Seed>& stack) const {
        bool inStretch = false;
        for (int64_t index = first; index <= last; ++index) {
            const bool open = Open(index);
            if (open && !inStretch)
                stack.push_back({row, index});
            inStretch = open;
        }
    }

    const uint8_t* pixels_;
    int64_t width_;
    int64_t height_;
    std::vector<uint8_t> filled_;
    uint8_t colour_ = 0;
    int64_t low_ = 0; // lowest and highest row reached
    int64_t high_ = 0;
};

} // namespace

ErrorCode FloodFill(const PaintTarget& target) {
    const GifDocument* document = target.document;
    const ImageBlock* image = target.currentImage;
    const int64_t width = document->canvasWidth;
    const int64_t height = document->canvasHeight;
    const int64_t column = target.shape.cursorX;
    const int64_t row = target.shape.cursorY;
    const FrameReader frame = ReadFrame(image);
    if (!frame.Present() || column < 0 || column >= width || row < 0 || row >= height)
        return kErrNone;
    const uint8_t seedColour = frame.Pixels()[row * width + column];
    if (target.protectedColours != nullptr && target.protectedColours[seedColour] != 0)
        return kErrNone;
    try {
        RegionFinder region(frame.Pixels(), width, height);
        region.Find(column, row);
        // Painting comes after the search, so pixels the mask keeps cannot
        // change what belongs to the region.
        region.Paint(target);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    return kErrNone;
}

} // namespace kv
