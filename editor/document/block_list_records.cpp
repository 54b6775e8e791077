/*
 * Takes blocks in and out of the document's list for undo and redo, and estimates the memory they
 * hold. Undo and Redo both come down to Link or Unlink, which hand ownership over: owned_ is true
 * just while the block is out of the list, and only then does the destructor free it. Records must
 * be undone in reverse order and redone in order, so that after_ is in the list whenever Link uses
 * it.
 */
#include "block_list_records.h"

#include "frame_cache.h"

#include <memory>

namespace kv {

size_t BlockMemoryBytes(const Block* block) {
    switch (block->kind) {
    case kImageBlock: {
        const auto* image = static_cast<const ImageBlock*>(block);
        size_t bytes = sizeof(ImageBlock);
        if (HasFrame(*image)) {
            bytes += size_t(image->bufferWidth) * image->bufferHeight;
        }
        if (image->localColours != nullptr) {
            // Colours, histogram and remap table, 256 entries each.
            bytes += 256 * (sizeof(Rgb) + 2 * sizeof(uint32_t));
        }
        return bytes;
    }
    case kCommentBlock:
        return sizeof(CommentBlock) +
               size_t(static_cast<const CommentBlock*>(block)->text.capacity);
    case kApplicationBlock:
        return sizeof(ApplicationBlock) +
               size_t(static_cast<const ApplicationBlock*>(block)->data.capacity);
    case kPlainTextBlock:
        return sizeof(PlainTextBlock) +
               size_t(static_cast<const PlainTextBlock*>(block)->text.capacity);
    default:
        return sizeof(Block);
    }
}

std::unique_ptr<BlockLinkRecord> BlockLinkRecord::Inserted(Block* block, Block* after) {
    return std::unique_ptr<BlockLinkRecord>(new BlockLinkRecord(block, after, true));
}

std::unique_ptr<BlockLinkRecord> BlockLinkRecord::Removed(Block* block, Block* after) {
    return std::unique_ptr<BlockLinkRecord>(new BlockLinkRecord(block, after, false));
}

// An insertion starts with the document owning the block, a removal with the record owning it.
BlockLinkRecord::BlockLinkRecord(Block* block, Block* after, bool inserted)
    : block_(block), after_(after), inserted_(inserted), owned_(!inserted) {}

BlockLinkRecord::~BlockLinkRecord() {
    if (owned_) {
        FreeBlock(block_);
    }
}

void BlockLinkRecord::Undo(GifDocument& doc) {
    if (inserted_) {
        Unlink(doc);
    } else {
        Link(doc);
    }
}

void BlockLinkRecord::Redo(GifDocument& doc) {
    if (inserted_) {
        Link(doc);
    } else {
        Unlink(doc);
    }
}

void BlockLinkRecord::Link(GifDocument& doc) {
    InsertBlock(&doc, block_, after_);
    owned_ = false;
}

void BlockLinkRecord::Unlink(GifDocument& doc) {
    UnlinkBlock(&doc, block_);
    owned_ = true;
}

size_t BlockLinkRecord::MemoryBytes() const {
    // A linked block belongs to the document and is not counted here, so the size changes with
    // Undo and Redo.
    return sizeof(*this) + (owned_ ? BlockMemoryBytes(block_) : 0);
}

} // namespace kv
