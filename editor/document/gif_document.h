#pragma once
// The in-memory animation document: the GIF stream's header and logical
// screen, and a doubly linked list of blocks in stream order. Every frame is
// a full-canvas buffer of 8-bit colour indices with rows stored bottom-up.
// Parts kept in file layout are byte arrays so they are read and written whole.
//
// Ownership: a DocumentPtr owns a document; the document owns the blocks
// linked into it, and each block the buffers it points to (pixels,
// localColours, DataBuffer data; the document its decodeBuffer). An unlinked
// block is owned by a BlockPtr (or by the change history that took it out).
// Inside this layer the records are allocated with std::calloc or std::malloc
// and released with std::free; frame buffers (pixels) may also come from
// AllocateFrame, so they are released with ReleaseFrame (frame_store.h).
// Frames not in view may be packed by the frame store (frame_cache.h), so
// all code reaches frame pixels through frame_access.h.

#include "error_codes.h"
#include "repair_list.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace kv {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
static_assert(sizeof(Rgb) == 3);

enum BlockKind : uint8_t {
    kImageBlock = 1,
    kCommentBlock = 2,
    kApplicationBlock = 3,
    kPlainTextBlock = 4,
};

struct DataBuffer {
    int32_t capacity; // bytes allocated
    int32_t length;   // bytes used
    uint8_t* data;    // none while empty; zero-terminated at [length] after reading
};

struct FrameSlot;

struct Block {
    uint8_t kind;
    Block* next;
    Block* prev;
};

// Graphic control extension bytes: 0x21, 0xF9, size, flags, delay (u16), transparent index.
constexpr int kControlSize = 7;
constexpr int kControlFlags = 3;
constexpr int kControlTransparentIndex = 6;
// Image descriptor bytes: 0x2C, left, top, width, height (u16 each), flags.
constexpr int kDescriptorSize = 10;
constexpr int kDescriptorFlags = 9;

struct ImageBlock : Block {
    uint8_t descriptor[kDescriptorSize];
    Rgb* localColours;        // one allocation: 256 colours, histogram, remap
    uint32_t* localHistogram; // points into the localColours allocation
    uint32_t* localRemap;     // points into the localColours allocation
    uint8_t hasControl;
    uint8_t control[kControlSize];
    uint16_t delay;     // hundredths of a second
    uint8_t interlaced; // 0 or 0x40
    uint8_t userInput;  // 0 or 2
    uint8_t disposal;   // method << 2
    uint32_t bufferWidth;
    uint32_t bufferHeight;
    uint32_t colourBits;
    // bufferWidth x bufferHeight, rows bottom-up; none while the frame is
    // packed. Read it only through a view (frame_access.h).
    uint8_t* pixels;
    FrameSlot* frameSlot; // the frame store's record (frame_cache.h), or none
};

struct CommentBlock : Block {
    DataBuffer text;
};

struct ApplicationBlock : Block {
    uint8_t extHeader[3];
    uint8_t identifier[8];
    uint8_t authCode[3];
    DataBuffer data;
};

struct PlainTextBlock : Block {
    uint8_t extHeader[3];
    uint8_t gridLeft[2];
    uint8_t gridTop[2];
    uint8_t gridWidth[2];
    uint8_t gridHeight[2];
    uint8_t cellWidth;
    uint8_t cellHeight;
    uint8_t foregroundIndex;
    uint8_t backgroundIndex;
    uint8_t hasControl;
    uint8_t control[kControlSize];
    DataBuffer text;
};

constexpr int kLoopExtensionSize = 19;
constexpr int kFileNameMax = 256;

struct GifDocument {
    uint8_t signature[6];
    uint8_t screenWidth[2];
    uint8_t screenHeight[2];
    uint8_t screenFlags;
    uint8_t backgroundIndex;
    uint8_t aspectRatio;
    Rgb globalColours[256];
    int32_t coloursStale;
    uint32_t globalHistogram[256];
    uint32_t remapTable[256];
    uint32_t colourKeys[256];
    uint8_t contrastIndex[256];
    uint8_t loopExtension[kLoopExtensionSize];
    char fileName[kFileNameMax + 1];
    uint32_t canvasWidth;
    uint32_t canvasHeight;
    uint16_t rescaleOnMerge;
    uint16_t hasLoop;
    int32_t blockCount;
    int32_t globalColourBits;
    Block* first;
    Block* last;
    void* decodeBuffer; // LZW decoder tables, only while a file is being read
    RepairList repairs; // what the reader mended in a damaged file; empty for a sound one
};

// Little-endian helpers for the fields kept in file layout.
inline uint16_t GetU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void FreeDocument(GifDocument* doc);

struct DocumentDeleter {
    void operator()(GifDocument* doc) const { FreeDocument(doc); }
};
// The owner of a whole document: blocks, buffers and all.
using DocumentPtr = std::unique_ptr<GifDocument, DocumentDeleter>;

// A new empty document, or none when memory runs out.
DocumentPtr NewDocument(const char* fileName);

ImageBlock* NewImageBlock();
CommentBlock* NewCommentBlock();
ApplicationBlock* NewApplicationBlock();
PlainTextBlock* NewPlainTextBlock();

void InsertBlock(GifDocument* doc, Block* block, Block* after);
void SwapBlocks(GifDocument* doc, Block* a, Block* b);
// Unlinks the block and frees it with everything it owns.
void RemoveBlock(GifDocument* doc, Block* block);
// Unlinks the block and leaves it to the caller (its next and prev stay as
// they were); FreeBlock releases an unlinked block and what it owns.
void UnlinkBlock(GifDocument* doc, Block* block);
void FreeBlock(Block* block);

struct BlockDeleter {
    void operator()(Block* block) const { FreeBlock(block); }
};
// The owner of a block that is in no document's list.
template <typename Kind = Block> using BlockPtr = std::unique_ptr<Kind, BlockDeleter>;

// Walks of a block list as ranges for range-for loops: every block, or the
// image blocks alone, along next (or along prev, backward). The list must not
// be relinked while a range is walked.
template <typename Item, typename Link, bool kImagesOnly, bool kBackward> class BlockIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item*;
    using difference_type = std::ptrdiff_t;
    using pointer = Item**;
    using reference = Item*;

    BlockIterator() = default;
    explicit BlockIterator(Link* block) : block_(Settle(block)) {}
    Item* operator*() const { return static_cast<Item*>(block_); }
    BlockIterator& operator++() {
        block_ = Settle(Step(block_));
        return *this;
    }
    BlockIterator operator++(int) {
        BlockIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const BlockIterator&) const = default;

  private:
    static Link* Step(Link* block) { return kBackward ? block->prev : block->next; }
    static Link* Settle(Link* block) {
        if constexpr (kImagesOnly) {
            while (block != nullptr && block->kind != kImageBlock) {
                block = Step(block);
            }
        }
        return block;
    }
    Link* block_ = nullptr;
};

template <typename Item, typename Link, bool kImagesOnly, bool kBackward = false> class BlockRange {
  public:
    using Iterator = BlockIterator<Item, Link, kImagesOnly, kBackward>;
    explicit BlockRange(Link* start) : start_(start) {}
    Iterator begin() const { return Iterator(start_); }
    Iterator end() const { return Iterator(); }
    bool empty() const { return begin() == end(); }

  private:
    Link* start_;
};

// Every block of doc in stream order.
inline BlockRange<Block, Block, false> Blocks(GifDocument& doc) {
    return BlockRange<Block, Block, false>(doc.first);
}
inline BlockRange<const Block, const Block, false> Blocks(const GifDocument& doc) {
    return BlockRange<const Block, const Block, false>(doc.first);
}
// Every image of doc: for (ImageBlock* image : Images(*doc)).
inline BlockRange<ImageBlock, Block, true> Images(GifDocument& doc) {
    return BlockRange<ImageBlock, Block, true>(doc.first);
}
inline BlockRange<const ImageBlock, const Block, true> Images(const GifDocument& doc) {
    return BlockRange<const ImageBlock, const Block, true>(doc.first);
}
// The images from block on (block itself when it is one) to the end.
inline BlockRange<ImageBlock, Block, true> ImagesFrom(Block* block) {
    return BlockRange<ImageBlock, Block, true>(block);
}
// The images from block (itself when it is one) back to the start.
inline BlockRange<ImageBlock, Block, true, true> ImagesBackFrom(Block* block) {
    return BlockRange<ImageBlock, Block, true, true>(block);
}

// A new unlinked image with a zero-filled buffer of doc's canvas size (its
// descriptor left as NewImageBlock makes it), or none when memory runs out.
BlockPtr<ImageBlock> NewCanvasImage(const GifDocument& doc);

// What FitFramesToCanvas does with the buffers it replaces.
enum class OldFrameBuffers {
    kFree,
    kKeep, // left to the caller, who noted them beforehand
};
ErrorCode FitFramesToCanvas(GifDocument* doc, int rescale,
                            OldFrameBuffers oldBuffers = OldFrameBuffers::kFree);
ErrorCode FitCanvasToImage(GifDocument* doc, ImageBlock* image);

} // namespace kv
