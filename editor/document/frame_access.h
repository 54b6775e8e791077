#pragma once
// The one door to a frame's pixels for code outside the document layer.
//
// A frame is reached through a scoped view: take it, use it, let it go. The
// view holds the frame whole while it lives: the frame store (frame_cache.h)
// unpacks a packed frame when a view is taken and may pack it again once no
// view holds it. Keep views short-lived: every frame held by one stays whole.
// Rows are stored bottom-up (row 0 is the bottom of the picture) and are
// Width() bytes apart; a frame may have no buffer (Present() is false).

#include "frame_cache.h"
#include "gif_document.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kv {

template <typename Image, typename Pixel> class FrameView {
  public:
    // A view of no frame: Present() is false.
    FrameView() = default;
    explicit FrameView(Image& image)
        : image_(const_cast<ImageBlock*>(&image)), pixels_(PinFrame(*image_, kUse)),
          width_(image.bufferWidth), height_(image.bufferHeight) {}
    ~FrameView() { Release(); }
    FrameView(FrameView&& other) noexcept
        : image_(std::exchange(other.image_, nullptr)),
          pixels_(std::exchange(other.pixels_, nullptr)), width_(other.width_),
          height_(other.height_) {}
    FrameView& operator=(FrameView&& other) noexcept {
        if (this != &other) {
            Release();
            image_ = std::exchange(other.image_, nullptr);
            pixels_ = std::exchange(other.pixels_, nullptr);
            width_ = other.width_;
            height_ = other.height_;
        }
        return *this;
    }
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    bool Present() const { return pixels_ != nullptr; }
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    size_t Size() const { return size_t(width_) * height_; }
    // The whole buffer, Size() bytes; none when the frame has no buffer.
    Pixel* Pixels() const { return pixels_; }
    // Row y counted from the bottom.
    Pixel* Row(uint32_t y) const { return pixels_ + size_t(y) * width_; }
    Pixel& At(uint32_t x, uint32_t y) const { return pixels_[size_t(y) * width_ + x]; }

  private:
    static constexpr FrameUse kUse = std::is_const_v<Pixel> ? FrameUse::kRead : FrameUse::kWrite;

    void Release() {
        if (image_ != nullptr) {
            UnpinFrame(*image_, kUse);
            image_ = nullptr;
        }
        pixels_ = nullptr;
    }

    ImageBlock* image_ = nullptr; // pinned whole while the view lives
    Pixel* pixels_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
};

// Reads a frame's pixels.
using FrameReader = FrameView<const ImageBlock, const uint8_t>;
// Reads and writes a frame's pixels (never its size).
using FrameWriter = FrameView<ImageBlock, uint8_t>;

inline FrameReader ReadFrame(const ImageBlock& image) {
    return FrameReader(image);
}
// No image gives a view of no frame.
inline FrameReader ReadFrame(const ImageBlock* image) {
    return image != nullptr ? FrameReader(*image) : FrameReader();
}
inline FrameWriter WriteFrame(ImageBlock& image) {
    return FrameWriter(image);
}

} // namespace kv
