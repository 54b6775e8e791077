/*
 * Takes a deep copy of a block's editable fields and later swaps it with the live block. Capture
 * must run before the change; the first Exchange brings the old state back and leaves the changed
 * one in saved_, and the next reverses that, so one copy serves both directions. The record owns
 * whichever data buffer is in saved_ at the time and frees it on destruction. block_ is not owned
 * and must be alive at each Exchange.
 */
#include "block_fields_record.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kv {
namespace {

// An independent copy of buffer; false when memory runs out.
bool CopyBuffer(const DataBuffer& buffer, DataBuffer& copy) {
    // Takes over the size fields. data still points at the original's memory until it is replaced
    // below; left shared, it would be freed by two owners.
    copy = buffer;
    if (buffer.data == nullptr) {
        return true;
    }
    // The whole capacity is copied because the copy may become the block's own buffer, whose
    // memory must match that field. At least one byte is requested, as malloc(0) may return null
    // and look like a failure.
    const size_t size = buffer.capacity > 0 ? size_t(buffer.capacity) : 1;
    copy.data = static_cast<uint8_t*>(std::malloc(size));
    if (copy.data == nullptr) {
        return false;
    }
    std::memcpy(copy.data, buffer.data, size);
    return true;
}

template <size_t N> void SwapBytes(uint8_t (&a)[N], uint8_t (&b)[N]) {
    for (size_t i = 0; i < N; ++i) {
        std::swap(a[i], b[i]);
    }
}

// Only these fields trade places. Whatever else Capture copied with the structure, such as the
// localColours pointer, may be out of date by now and must not get back into the live block.
void ExchangeImage(ImageBlock& live, ImageBlock& saved) {
    SwapBytes(live.descriptor, saved.descriptor);
    SwapBytes(live.control, saved.control);
    std::swap(live.hasControl, saved.hasControl);
    std::swap(live.delay, saved.delay);
    std::swap(live.interlaced, saved.interlaced);
    std::swap(live.userInput, saved.userInput);
    std::swap(live.disposal, saved.disposal);
    std::swap(live.colourBits, saved.colourBits);
}

void ExchangeApplication(ApplicationBlock& live, ApplicationBlock& saved) {
    SwapBytes(live.extHeader, saved.extHeader);
    SwapBytes(live.identifier, saved.identifier);
    SwapBytes(live.authCode, saved.authCode);
    std::swap(live.data, saved.data);
}

void ExchangePlainText(PlainTextBlock& live, PlainTextBlock& saved) {
    SwapBytes(live.extHeader, saved.extHeader);
    SwapBytes(live.gridLeft, saved.gridLeft);
    SwapBytes(live.gridTop, saved.gridTop);
    SwapBytes(live.gridWidth, saved.gridWidth);
    SwapBytes(live.gridHeight, saved.gridHeight);
    std::swap(live.cellWidth, saved.cellWidth);
    std::swap(live.cellHeight, saved.cellHeight);
    std::swap(live.foregroundIndex, saved.foregroundIndex);
    std::swap(live.backgroundIndex, saved.backgroundIndex);
    std::swap(live.hasControl, saved.hasControl);
    SwapBytes(live.control, saved.control);
    std::swap(live.text, saved.text);
}

} // namespace

BlockFieldsRecord::BlockFieldsRecord(Block* block) : block_(block), kind_(block->kind) {
    std::memset(&saved_, 0, sizeof saved_);
}

std::unique_ptr<BlockFieldsRecord> BlockFieldsRecord::Capture(Block* block) {
    std::unique_ptr<BlockFieldsRecord> record(new (std::nothrow) BlockFieldsRecord(block));
    if (record == nullptr) {
        return nullptr;
    }
    Saved& saved = record->saved_;
    bool copied = true;
    switch (block->kind) {
    case kImageBlock:
        // The whole structure is copied, but the pointers in it are only borrowed: SavedBuffer
        // gives null for images, so nothing is freed for them.
        std::memcpy(&saved.image, block, sizeof(ImageBlock));
        break;
    case kCommentBlock:
        copied = CopyBuffer(static_cast<CommentBlock*>(block)->text, saved.comment.text);
        break;
    case kApplicationBlock: {
        auto* application = static_cast<ApplicationBlock*>(block);
        // This also copies the live data pointer. CopyBuffer replaces it at once, with null on
        // failure, so that destroying the record cannot free the block's own buffer. Plain text
        // below works the same way.
        std::memcpy(&saved.application, application, sizeof(ApplicationBlock));
        copied = CopyBuffer(application->data, saved.application.data);
        break;
    }
    case kPlainTextBlock: {
        auto* text = static_cast<PlainTextBlock*>(block);
        std::memcpy(&saved.text, text, sizeof(PlainTextBlock));
        copied = CopyBuffer(text->text, saved.text.text);
        break;
    }
    default:
        break;
    }
    // A failed copy leaves the saved buffer without data: nothing to free.
    return copied ? std::move(record) : nullptr;
}

namespace {

// Serves both the const and the non-const SavedBuffer: the pointer type follows the constness of
// saved. Kinds without a buffer give null.
template <typename Saved> auto* BufferIn(Saved& saved, uint8_t kind) {
    // The kind noted at capture: the block itself may be gone when the
    // record is freed.
    decltype(&saved.comment.text) buffer = nullptr;
    switch (kind) {
    case kCommentBlock:
        buffer = &saved.comment.text;
        break;
    case kApplicationBlock:
        buffer = &saved.application.data;
        break;
    case kPlainTextBlock:
        buffer = &saved.text.text;
        break;
    default:
        break;
    }
    return buffer;
}

} // namespace

DataBuffer* BlockFieldsRecord::SavedBuffer() {
    return BufferIn(saved_, kind_);
}

const DataBuffer* BlockFieldsRecord::SavedBuffer() const {
    return BufferIn(saved_, kind_);
}

BlockFieldsRecord::~BlockFieldsRecord() {
    // After an Exchange this is memory the block held before, so the blocks' buffers must come
    // from malloc too.
    if (DataBuffer* buffer = SavedBuffer(); buffer != nullptr) {
        std::free(buffer->data); // the version of the buffer this record holds
    }
}

size_t BlockFieldsRecord::MemoryBytes() const {
    size_t bytes = sizeof(*this);
    if (const DataBuffer* buffer = SavedBuffer(); buffer != nullptr && buffer->data != nullptr) {
        // The figure can change with an Exchange, since the buffer then held may have another
        // capacity.
        bytes += size_t(buffer->capacity);
    }
    return bytes;
}

void BlockFieldsRecord::Exchange(GifDocument&) {
    switch (kind_) {
    case kImageBlock:
        ExchangeImage(*static_cast<ImageBlock*>(block_), saved_.image);
        break;
    case kCommentBlock:
        std::swap(static_cast<CommentBlock*>(block_)->text, saved_.comment.text);
        break;
    case kApplicationBlock:
        ExchangeApplication(*static_cast<ApplicationBlock*>(block_), saved_.application);
        break;
    case kPlainTextBlock:
        ExchangePlainText(*static_cast<PlainTextBlock*>(block_), saved_.text);
        break;
    default:
        break;
    }
}

} // namespace kv
