#pragma once
// The in-memory animation document: the GIF stream's header and logical
// screen, and a doubly linked list of blocks in stream order. Every frame is
// a full-canvas buffer of 8-bit colour indices with rows stored bottom-up.
// Parts kept in file layout are byte arrays so they are read and written whole.
//
// Ownership: the document, its blocks and every buffer they own (pixels,
// localColours, DataBuffer data, decodeBuffer) are allocated with std::calloc
// or std::malloc and released with std::free by RemoveBlock/FreeDocument;
// frame buffers (pixels) may also come from AllocateFrame, so they are
// released with ReleaseFrame (frame_store.h), never with std::free.

#include "error_codes.h"
#include "repair_list.h"

#include <cstdint>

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
    uint8_t* pixels; // bufferWidth x bufferHeight, rows bottom-up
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

GifDocument* NewDocument(const char* fileName);
void FreeDocument(GifDocument* doc);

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

// What FitFramesToCanvas does with the buffers it replaces.
enum class OldFrameBuffers {
    kFree,
    kKeep, // left to the caller, who noted them beforehand
};
ErrorCode FitFramesToCanvas(GifDocument* doc, int rescale,
                            OldFrameBuffers oldBuffers = OldFrameBuffers::kFree);
ErrorCode FitCanvasToImage(GifDocument* doc, ImageBlock* image);

} // namespace kv
