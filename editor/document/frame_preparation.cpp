#include "frame_preparation.h"

#include "frame_access.h"
#include "frame_cache.h"
#include "frame_difference.h"

#include <vector>

namespace kv {

namespace {

// A rectangle in image coordinates (from the top-left corner), right and
// bottom exclusive.
struct Box {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    void Include(const Box& other) {
        if (other.empty()) {
            return;
        }
        if (empty()) {
            *this = other;
            return;
        }
        left = other.left < left ? other.left : left;
        top = other.top < top ? other.top : top;
        right = other.right > right ? other.right : right;
        bottom = other.bottom > bottom ? other.bottom : bottom;
    }
    void IncludePoint(uint32_t x, uint32_t y) { Include(Box{x, y, x + 1, y + 1}); }
};

class FramePair {
  public:
    FramePair(const uint8_t* previous, const uint8_t* current, uint32_t width, uint32_t height)
        : previous_(previous), current_(current), width_(width), height_(height) {}

    // Where the frames differ, knowing that they are equal outside bound
    // (rows from the bottom).
    Box Changed(PixelRect bound) const {
        const PixelRect r = DifferingBoxWithin(previous_, current_, width_, height_, bound);
        if (r.empty()) {
            return Box{};
        }
        return Box{uint32_t(r.left), height_ - uint32_t(r.bottom + r.height),
                   uint32_t(r.left + r.width), height_ - uint32_t(r.bottom)};
    }

    // The pixels that are transparent in the current frame but not in the
    // previous one: drawing the current frame over the previous one cannot
    // show them. They lie inside changed (where the frames differ).
    Box Vanishing(const Box& changed) const {
        Box box;
        for (uint32_t y = changed.top; y < changed.bottom; ++y) {
            const uint8_t* a = Line(previous_, y);
            const uint8_t* b = Line(current_, y);
            uint32_t first = width_;
            uint32_t last = 0;
            for (uint32_t x = changed.left; x < changed.right; ++x) {
                if (b[x] == 0 && a[x] != 0) {
                    first = x < first ? x : first;
                    last = x + 1;
                }
            }
            if (last != 0) {
                box.Include(Box{first, y, last, y + 1});
            }
        }
        return box;
    }

  private:
    const uint8_t* Line(const uint8_t* frame, uint32_t y) const {
        return frame + size_t(height_ - 1 - y) * width_;
    }

    const uint8_t* previous_;
    const uint8_t* current_;
    uint32_t width_;
    uint32_t height_;
};

void SetRectangle(ImageBlock* image, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
    PutU16(image->descriptor + 1, uint16_t(left));
    PutU16(image->descriptor + 3, uint16_t(top));
    PutU16(image->descriptor + 5, uint16_t(width));
    PutU16(image->descriptor + 7, uint16_t(height));
}

void SetDisposal(ImageBlock* image, uint8_t method) {
    image->disposal = uint8_t(method << 2);
    image->hasControl = 1;
    image->control[kControlFlags] = uint8_t(image->disposal | image->userInput | 1);
    PutU16(image->control + 4, image->delay);
    image->control[kControlTransparentIndex] = 0;
}

} // namespace

void PrepareFrames(GifDocument* doc) {
    const uint32_t width = doc->canvasWidth;
    const uint32_t height = doc->canvasHeight;
    std::vector<ImageBlock*> frames;
    for (ImageBlock* image : Images(*doc)) {
        SetRectangle(image, 0, 0, width, height);
        image->descriptor[kDescriptorFlags] =
            uint8_t((image->descriptor[kDescriptorFlags] & ~0x40) | (image->interlaced & 0x40));
        frames.push_back(image);
    }
    const size_t count = frames.size();
    if (count < 2) {
        return;
    }

    std::vector<Box> changed(count);
    std::vector<Box> vanishing(count); // relative to the frame before (the last for the first)
    for (size_t k = 0; k < count; ++k) {
        const ImageBlock& before = *frames[k == 0 ? count - 1 : k - 1];
        const FrameReader previous = ReadFrame(before);
        const FrameReader frame = ReadFrame(*frames[k]);
        FramePair pair(previous.Pixels(), frame.Pixels(), width, height);
        const Box difference = pair.Changed(FrameDifferenceBound(*frames[k], before));
        if (k > 0) {
            changed[k] = difference;
        }
        vanishing[k] = pair.Vanishing(difference);
    }

    // A frame is disposed to transparent when its successor makes pixels
    // transparent; its rectangle must then cover them, and the successor's
    // rectangle must cover everything that was cleared.
    std::vector<uint8_t> method(count);
    for (size_t k = 0; k < count; ++k) {
        method[k] = vanishing[(k + 1) % count].empty() ? 1 : 2;
    }
    std::vector<Box> drawn(count);
    drawn[0] = Box{0, 0, width, height};
    for (size_t k = 1; k < count; ++k) {
        drawn[k] = changed[k];
        if (method[k - 1] == 2) {
            drawn[k].Include(drawn[k - 1]);
        }
        if (method[k] == 2) {
            drawn[k].Include(vanishing[(k + 1) % count]);
        }
    }

    for (size_t k = 0; k < count; ++k) {
        const Box& box = drawn[k];
        if (box.empty()) {
            // Nothing changed. An empty image rectangle is refused by common
            // decoders, so one pixel is redrawn instead: drawing it over
            // the same frame changes nothing.
            if (width != 0 && height != 0) {
                SetRectangle(frames[k], 0, 0, 1, 1);
            } else {
                SetRectangle(frames[k], width, height, 0, 0);
            }
        } else {
            SetRectangle(frames[k], box.left, box.top, box.right - box.left, box.bottom - box.top);
        }
        SetDisposal(frames[k], method[k]);
    }
}

} // namespace kv
