#include "document_copy.h"

#include "error_codes.h"
#include "frame_access.h"
#include "frame_store.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// Colours, histogram and remap table, as the readers allocate them.
constexpr size_t kLocalColourBytes = 256 * sizeof(Rgb);
constexpr size_t kLocalTableBytes = 256 * sizeof(uint32_t);
constexpr size_t kLocalAreaBytes = kLocalColourBytes + 2 * kLocalTableBytes;

bool CopyBuffer(DataBuffer& to, const DataBuffer& from) {
    to = DataBuffer{};
    if (from.data == nullptr) {
        return true;
    }
    // The readers keep a zero after the data.
    const size_t size = size_t(from.capacity > from.length ? from.capacity : from.length + 1);
    to.data = static_cast<uint8_t*>(std::malloc(size));
    if (to.data == nullptr) {
        return false;
    }
    std::memcpy(to.data, from.data, size_t(from.length));
    std::memset(to.data + from.length, 0, size - size_t(from.length));
    to.capacity = int32_t(size);
    to.length = from.length;
    return true;
}

// Gives to the local colours and the pixels of from; false when memory runs
// out (to then owns what was copied so far).
bool CopyImageBuffers(ImageBlock& to, const ImageBlock& from, FrameReserve* reserve) {
    to.localColours = nullptr;
    to.localHistogram = nullptr;
    to.localRemap = nullptr;
    to.pixels = nullptr;
    to.frameSlot = nullptr;
    to.bufferWidth = from.bufferWidth;
    to.bufferHeight = from.bufferHeight;
    if (from.localColours != nullptr) {
        auto* area = static_cast<uint8_t*>(std::malloc(kLocalAreaBytes));
        if (area == nullptr) {
            return false;
        }
        std::memcpy(area, from.localColours, kLocalAreaBytes);
        to.localColours = reinterpret_cast<Rgb*>(area);
        to.localHistogram = reinterpret_cast<uint32_t*>(area + kLocalColourBytes);
        to.localRemap = reinterpret_cast<uint32_t*>(area + kLocalColourBytes + kLocalTableBytes);
    }
    // A packed frame is copied packed: a long animation is copied without
    // unpacking it.
    switch (CopyPackedFrame(to, from)) {
    case FrameCopy::kCopied:
        return true;
    case FrameCopy::kNoMemory:
        return false;
    case FrameCopy::kNotPacked:
        break;
    }
    const FrameReader frame = ReadFrame(from);
    if (frame.Present()) {
        const size_t size = frame.Size();
        // Carved from large allocations, as the reader's frames are: the
        // copy is taken while the user waits.
        to.pixels = reserve != nullptr ? reserve->Take(size) : nullptr;
        if (to.pixels == nullptr) {
            to.pixels = AllocateFrame(size > 0 ? size : 1);
        }
        if (to.pixels == nullptr) {
            return false;
        }
        std::memcpy(to.pixels, frame.Pixels(), size);
    }
    return true;
}

// A copy of one block, unlinked; none when memory runs out.
BlockPtr<> CopyBlock(const Block& from, FrameReserve* reserve) {
    size_t size = 0;
    switch (from.kind) {
    case kImageBlock:
        return CloneImage(static_cast<const ImageBlock&>(from), reserve);
    case kCommentBlock:
        size = sizeof(CommentBlock);
        break;
    case kApplicationBlock:
        size = sizeof(ApplicationBlock);
        break;
    case kPlainTextBlock:
        size = sizeof(PlainTextBlock);
        break;
    default:
        return nullptr;
    }
    // Blocks are plain records: a byte copy gives every field, and the
    // owned buffers are replaced by copies below.
    BlockPtr<> to(static_cast<Block*>(std::malloc(size)));
    if (to == nullptr) {
        return nullptr;
    }
    std::memcpy(static_cast<void*>(to.get()), &from, size);
    to->next = nullptr;
    to->prev = nullptr;
    bool copied = false;
    switch (from.kind) {
    case kCommentBlock:
        copied = CopyBuffer(static_cast<CommentBlock*>(to.get())->text,
                            static_cast<const CommentBlock&>(from).text);
        break;
    case kApplicationBlock:
        copied = CopyBuffer(static_cast<ApplicationBlock*>(to.get())->data,
                            static_cast<const ApplicationBlock&>(from).data);
        break;
    case kPlainTextBlock:
        copied = CopyBuffer(static_cast<PlainTextBlock*>(to.get())->text,
                            static_cast<const PlainTextBlock&>(from).text);
        break;
    default:
        break;
    }
    if (!copied) {
        return nullptr; // what was copied so far goes too
    }
    return to;
}

} // namespace

BlockPtr<ImageBlock> CloneImage(const ImageBlock& image, FrameReserve* reserve) {
    BlockPtr<ImageBlock> copy(NewImageBlock());
    if (copy == nullptr) {
        return nullptr;
    }
    CopyImageFields(*copy, image);
    if (!CopyImageBuffers(*copy, image, reserve)) {
        return nullptr; // what was copied so far goes too
    }
    return copy;
}

void CopyImageFields(ImageBlock& to, const ImageBlock& from) {
    std::memcpy(to.descriptor, from.descriptor, sizeof to.descriptor);
    to.hasControl = from.hasControl;
    std::memcpy(to.control, from.control, sizeof to.control);
    to.delay = from.delay;
    to.interlaced = from.interlaced;
    to.userInput = from.userInput;
    to.disposal = from.disposal;
    to.colourBits = from.colourBits;
}

DocumentPtr CopyDocument(const GifDocument& doc, FrameReserve* reserve) {
    DocumentPtr copy = NewDocument(doc.fileName);
    if (copy == nullptr) {
        return nullptr;
    }
    std::memcpy(static_cast<void*>(copy.get()), &doc, sizeof(GifDocument));
    copy->first = nullptr;
    copy->last = nullptr;
    copy->blockCount = 0;
    copy->decodeBuffer = nullptr;
    copy->repairs = RepairList{};
    for (const Block* block : Blocks(doc)) {
        BlockPtr<> blockCopy = CopyBlock(*block, reserve);
        if (blockCopy == nullptr) {
            return nullptr;
        }
        InsertBlock(copy.get(), blockCopy.release(), copy->last);
    }
    return copy;
}

} // namespace kv
