#pragma once
// Changes of the block list's order: a block put in or taken out, two blocks
// exchanging places. A block taken out of the document is owned by the
// record that took it out for as long as it is out (after the removal, or
// after undoing the insertion), and freed with the record only then.

#include "change_record.h"

#include <memory>

namespace kv {

class BlockLinkRecord final : public ChangeRecord {
  public:
    // block has just been inserted after `after` (none: at the head)...
    static std::unique_ptr<BlockLinkRecord> Inserted(Block* block, Block* after);
    // ...or unlinked from after `after`; the record now owns it.
    static std::unique_ptr<BlockLinkRecord> Removed(Block* block, Block* after);
    ~BlockLinkRecord() override;

    void Undo(GifDocument& doc) override;
    void Redo(GifDocument& doc) override;
    size_t MemoryBytes() const override;
    uint32_t Effects() const override { return kChangedBlockList; }

  private:
    BlockLinkRecord(Block* block, Block* after, bool inserted);
    void Link(GifDocument& doc);
    void Unlink(GifDocument& doc);

    Block* block_;
    Block* after_;
    bool inserted_; // the change put the block in
    bool owned_;    // the block is out of the document
};

class BlockSwapRecord final : public ExchangeRecord {
  public:
    BlockSwapRecord(Block* a, Block* b) : a_(a), b_(b) {}
    size_t MemoryBytes() const override { return sizeof(*this); }
    uint32_t Effects() const override { return kChangedBlockList; }

  private:
    void Exchange(GifDocument& doc) override { SwapBlocks(&doc, a_, b_); }
    Block* a_;
    Block* b_;
};

// Bytes a block holds with everything it owns.
size_t BlockMemoryBytes(const Block* block);

} // namespace kv
