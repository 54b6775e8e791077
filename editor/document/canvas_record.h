#pragma once
// The canvas size and the frame buffers a change of it replaced. Fitting the
// frames to a new canvas gives every frame a new buffer, so the record keeps
// the old buffers themselves (no copy) with their sizes and the descriptor
// sizes; undoing and redoing exchange them with the frames'. The record owns
// the buffers it holds.

#include "change_record.h"

#include <memory>
#include <vector>

namespace kv {

class CanvasRecord final : public ExchangeRecord {
  public:
    // Notes the canvas size and, for every image whose buffer is not of
    // newWidth x newHeight, its buffer (which the change must then leave to
    // the record instead of freeing it).
    static std::unique_ptr<CanvasRecord> Capture(const GifDocument& doc, uint32_t newWidth,
                                                 uint32_t newHeight);
    ~CanvasRecord() override;

    // Keeps only the frames whose buffer the change did replace (a change
    // that stopped early replaced some only).
    void KeepReplaced();

    size_t MemoryBytes() const override;
    uint32_t Effects() const override { return kChangedCanvas | kChangedPixels; }

  private:
    struct Frame {
        ImageBlock* image;
        uint8_t* pixels; // owned by the record
        uint32_t bufferWidth;
        uint32_t bufferHeight;
        uint8_t descriptorSize[4]; // width and height bytes of the descriptor
    };

    CanvasRecord() = default;
    void Exchange(GifDocument& doc) override;

    uint32_t canvasWidth_ = 0;
    uint32_t canvasHeight_ = 0;
    std::vector<Frame> frames_;
};

} // namespace kv
