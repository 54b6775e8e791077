#pragma once
// The fields of one block as they were before a change of its properties:
// for an image its descriptor, control extension, delay, interlace,
// user-input and disposal settings and colour depth (not its pixels); for an
// extension its header bytes, control extension and data buffer. Taken
// before the change; undoing and redoing exchange them with the block's.

#include "change_record.h"

#include <memory>

namespace kv {

class BlockFieldsRecord final : public ExchangeRecord {
  public:
    // A copy of block's fields; none when memory for its data runs out.
    static std::unique_ptr<BlockFieldsRecord> Capture(Block* block);
    ~BlockFieldsRecord() override;

    size_t MemoryBytes() const override;
    uint32_t Effects() const override { return kChangedBlockFields; }

  private:
    explicit BlockFieldsRecord(Block* block);
    void Exchange(GifDocument& doc) override;
    DataBuffer* SavedBuffer();
    const DataBuffer* SavedBuffer() const;

    Block* block_;
    uint8_t kind_;
    union Saved {
        ImageBlock image;
        CommentBlock comment;
        ApplicationBlock application;
        PlainTextBlock text;
    } saved_;
};

} // namespace kv
