#pragma once
// The pixels a change replaced: for each frame it touched, the rectangle that
// changed and that rectangle's earlier pixels. Undoing and redoing exchange
// them with the frame's, so the record then holds the other version.

#include "change_record.h"
#include "pixel_rect.h"

#include <memory>
#include <vector>

namespace kv {

struct PixelPatch {
    ImageBlock* image;
    PixelRect rect;                   // inside the canvas
    std::unique_ptr<uint8_t[]> bytes; // rect.width x rect.height, rows bottom-up
};

// Copies the rectangle (inside the image's buffer) out of the image; a patch
// without bytes when memory runs out.
PixelPatch CopyPatch(ImageBlock* image, PixelRect rect);

class PixelChangeRecord final : public ExchangeRecord {
  public:
    explicit PixelChangeRecord(std::vector<PixelPatch> patches);
    size_t MemoryBytes() const override;
    uint32_t Effects() const override { return kChangedPixels; }
    const std::vector<PixelPatch>& patches() const { return patches_; }

  private:
    void Exchange(GifDocument& doc) override;
    std::vector<PixelPatch> patches_;
};

} // namespace kv
