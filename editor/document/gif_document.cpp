/*
 * Builds, links, resizes and frees the records of an in-memory GIF document. The block makers hand
 * out zero-filled blocks with the fixed header bytes in place; InsertBlock gives such a block to a
 * document and UnlinkBlock takes it out again. The document's first, last and blockCount and the
 * blocks' own prev and next describe one list, so they must change together. Release runs from
 * FreeDocument through RemoveBlock to FreeBlock, which chooses what to free by the block's kind.
 * The two Fit functions resize frame buffers to match the canvas, and check the memory limit
 * before they change anything.
 */
#include "gif_document.h"

#include "error_codes.h"
#include "frame_access.h"
#include "frame_cache.h"
#include "frame_memory_limit.h"
#include "frame_store.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

template <typename T> T* AllocBlock(BlockKind kind) {
    // Blocks are plain records: calloc gives the zero-filled state every
    // field starts from, and RemoveBlock releases them with free().
    T* block = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (block == nullptr) {
        return nullptr;
    }
    // FreeBlock casts by this value, so it must match the type T that was allocated.
    block->kind = kind;
    return block;
}

void FreeDataBuffer(DataBuffer& buffer) {
    std::free(buffer.data);
    buffer.data = nullptr;
    buffer.capacity = 0;
    buffer.length = 0;
}

} // namespace

// Blocks have no virtual destructor, so kind decides the cast and which buffers go with the block.
// The block must not be null and must already be out of its list, because neighbours are not
// relinked here.
void FreeBlock(Block* block) {
    switch (block->kind) {
    case kImageBlock: {
        auto* image = static_cast<ImageBlock*>(block);
        // The frame store may hold a record of this image (frameSlot), so it is told while the
        // image still exists. A packed frame has no pixels, which ReleaseFrame accepts.
        ForgetFrame(*image);
        ReleaseFrame(image->pixels);
        // The local histogram and remap table point into this same allocation, so they must not be
        // freed on their own.
        std::free(image->localColours);
        break;
    }
    case kCommentBlock:
        FreeDataBuffer(static_cast<CommentBlock*>(block)->text);
        break;
    case kApplicationBlock:
        FreeDataBuffer(static_cast<ApplicationBlock*>(block)->data);
        break;
    case kPlainTextBlock:
        FreeDataBuffer(static_cast<PlainTextBlock*>(block)->text);
        break;
    default:
        break;
    }
    std::free(block);
}

namespace {

// Writes the introducer, the label and the size 4, which counts the flags, the two delay bytes and
// the transparent index. Those four keep the zeros of the allocation.
void InitControl(uint8_t* control) {
    control[0] = 0x21;
    control[1] = 0xF9;
    control[2] = 0x04;
}

// Fills one destination line from a source line by nearest-neighbour
// stepping with integer accumulators.
void ScaleLine(const uint8_t* source, uint32_t sourceWidth, uint8_t* dest, uint32_t destWidth) {
    // Both accumulators count in units of the longer side. Going from 4 pixels to 2, span is 4:
    // each output pixel takes two rounds of the inner loop, each moving one source column, so
    // columns 0 and 2 are copied. From 2 to 4, the source moves on every second pixel, giving
    // columns 0, 0, 1, 1.
    uint32_t span = sourceWidth > destWidth ? sourceWidth : destWidth;
    uint32_t sourceColumn = 0;
    uint32_t destStep = 0;
    uint32_t sourceStep = 0;
    for (uint32_t x = 0; x < destWidth; ++x) {
        dest[x] = source[sourceColumn];
        do {
            destStep += destWidth;
            sourceStep += sourceWidth;
            while (sourceStep >= span) {
                sourceStep -= span;
                ++sourceColumn;
            }
        } while (destStep < span);
        destStep -= span;
    }
}

// Relies on dest being zero-filled, since what lies outside the copied area is not written. Row 0
// is the bottom line, so rows are added or cut at the top, and columns at the right.
void CropOrPad(const ImageBlock& image, const uint8_t* pixels, uint8_t* dest, uint32_t width,
               uint32_t height) {
    uint32_t rows = image.bufferHeight < height ? image.bufferHeight : height;
    uint32_t columns = image.bufferWidth < width ? image.bufferWidth : width;
    for (uint32_t row = 0; row < rows; ++row) {
        std::memcpy(dest + size_t(row) * width, pixels + size_t(row) * image.bufferWidth, columns);
    }
}

void Rescale(const ImageBlock& image, const uint8_t* pixels, uint8_t* dest, uint32_t width,
             uint32_t height) {
    uint32_t oldHeight = image.bufferHeight;
    uint32_t oldWidth = image.bufferWidth;
    if (oldHeight == 0 || oldWidth == 0) {
        return; // nothing to scale from: the new frame stays transparent
    }
    // Rows are stepped as ScaleLine steps columns: 3 rows stretched to 6 use each source row
    // twice.
    uint32_t span = oldHeight > height ? oldHeight : height;
    uint32_t sourceRow = 0;
    uint32_t destStep = 0;
    uint32_t sourceStep = 0;
    for (uint32_t y = 0; y < height; ++y) {
        ScaleLine(pixels + size_t(sourceRow) * oldWidth, oldWidth, dest + size_t(y) * width, width);
        do {
            destStep += height;
            sourceStep += oldHeight;
            while (sourceStep >= span) {
                sourceStep -= span;
                ++sourceRow;
            }
        } while (destStep < span);
        destStep -= span;
    }
}

} // namespace

DocumentPtr NewDocument(const char* fileName) {
    DocumentPtr doc(static_cast<GifDocument*>(std::calloc(1, sizeof(GifDocument))));
    if (doc == nullptr) {
        return nullptr;
    }
    std::memcpy(doc->signature, "GIF89a", 6);
    if (fileName != nullptr) {
        // strncpy writes no terminator when the name fills the whole count, so the next line sets
        // it; longer names are cut to kFileNameMax characters.
        std::strncpy(doc->fileName, fileName, kFileNameMax);
        doc->fileName[kFileNameMax] = '\0';
    }
    static const uint8_t kLoopHead[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C',
                                        'A',  'P',  'E',  '2', '.', '0', 0x03};
    // Fills the first 15 of the 19 bytes. The last four, three data bytes and the terminator, stay
    // zero until a loop is read, and hasLoop stays 0.
    std::memcpy(doc->loopExtension, kLoopHead, sizeof kLoopHead);
    doc->coloursStale = 1;
    return doc;
}

void FreeDocument(GifDocument* doc) {
    if (doc == nullptr) {
        return;
    }
    // Each removal moves first on to the next block, so the loop ends with an empty list.
    while (doc->first != nullptr) {
        RemoveBlock(doc, doc->first);
    }
    std::free(doc->decodeBuffer);
    ClearRepairs(&doc->repairs);
    std::free(doc);
}

ImageBlock* NewImageBlock() {
    auto* image = AllocBlock<ImageBlock>(kImageBlock);
    if (image != nullptr) {
        image->descriptor[0] = 0x2C;
        InitControl(image->control);
    }
    return image;
}

BlockPtr<ImageBlock> NewCanvasImage(const GifDocument& doc) {
    BlockPtr<ImageBlock> image(NewImageBlock());
    if (image == nullptr) {
        return nullptr;
    }
    const size_t size = size_t(doc.canvasWidth) * doc.canvasHeight;
    // At least one byte so that an empty canvas still yields a buffer.
    image->pixels = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    if (image->pixels == nullptr) {
        // The BlockPtr frees the half-built image on this return.
        return nullptr;
    }
    image->bufferWidth = doc.canvasWidth;
    image->bufferHeight = doc.canvasHeight;
    return image;
}

CommentBlock* NewCommentBlock() {
    return AllocBlock<CommentBlock>(kCommentBlock);
}

ApplicationBlock* NewApplicationBlock() {
    auto* application = AllocBlock<ApplicationBlock>(kApplicationBlock);
    if (application != nullptr) {
        application->extHeader[0] = 0x21;
        application->extHeader[1] = 0xFF;
        // 11 bytes follow: 8 of identifier and 3 of authentication code.
        application->extHeader[2] = 0x0B;
    }
    return application;
}

PlainTextBlock* NewPlainTextBlock() {
    auto* text = AllocBlock<PlainTextBlock>(kPlainTextBlock);
    if (text != nullptr) {
        text->extHeader[0] = 0x21;
        text->extHeader[1] = 0x01;
        // 12 bytes follow: four two-byte grid fields, two cell sizes and two colour indices.
        text->extHeader[2] = 0x0C;
        PutU16(text->gridWidth, 1);
        PutU16(text->gridHeight, 10);
        text->cellWidth = 8;
        text->cellHeight = 8;
        text->foregroundIndex = 1;
        InitControl(text->control);
    }
    return text;
}

// Puts block behind after, or at the front when after is null. Passing doc->last therefore
// appends, even to an empty document, where last is null and the front case sets both ends. The
// document owns the block from here on.
void InsertBlock(GifDocument* doc, Block* block, Block* after) {
    ++doc->blockCount;
    if (after == nullptr) {
        block->prev = nullptr;
        block->next = doc->first;
        if (doc->first != nullptr) {
            doc->first->prev = block;
        } else {
            doc->last = block;
        }
        doc->first = block;
        return;
    }
    block->next = after->next;
    block->prev = after;
    if (after->next != nullptr) {
        after->next->prev = block;
    } else {
        doc->last = block;
    }
    after->next = block;
}

void SwapBlocks(GifDocument* doc, Block* a, Block* b) {
    if (a == b) {
        return;
    }
    // All four links are noted first, because the writes below overwrite them.
    Block* aNext = a->next;
    Block* aPrev = a->prev;
    Block* bNext = b->next;
    Block* bPrev = b->prev;

    // The else matters: two separate tests would turn a freshly stored b straight back into a.
    if (doc->last == a) {
        doc->last = b;
    } else if (doc->last == b) {
        doc->last = a;
    }
    if (doc->first == a) {
        doc->first = b;
    } else if (doc->first == b) {
        doc->first = a;
    }

    // Neighbours need their own case, or a block would end up linked to itself. For p, a, b, n the
    // result is p, b, a, n: a->next is n, b->prev is p, b->next is a and a->prev is b.
    if (bNext == a) { // b directly before a
        a->next = b;
        b->prev = a;
    } else {
        a->next = bNext;
        b->prev = aPrev;
    }
    if (aNext == b) { // a directly before b
        b->next = a;
        a->prev = b;
    } else {
        b->next = aNext;
        a->prev = bPrev;
    }

    // The outer neighbours are turned to the block now beside them. Where the neighbour is the
    // other swapped block, its links are already right.
    if (aNext != nullptr && aNext != b) {
        aNext->prev = b;
    }
    if (bNext != nullptr && bNext != a) {
        bNext->prev = a;
    }
    if (aPrev != nullptr && aPrev != b) {
        aPrev->next = b;
    }
    if (bPrev != nullptr && bPrev != a) {
        bPrev->next = a;
    }
}

void RemoveBlock(GifDocument* doc, Block* block) {
    // Unlinking reads the block's prev and next, so it has to come before the free.
    UnlinkBlock(doc, block);
    FreeBlock(block);
}

void UnlinkBlock(GifDocument* doc, Block* block) {
    --doc->blockCount;
    if (block->prev != nullptr) {
        block->prev->next = block->next;
    } else {
        doc->first = block->next;
    }
    if (block->next != nullptr) {
        block->next->prev = block->prev;
    } else {
        doc->last = block->prev;
    }
}

ErrorCode FitFramesToCanvas(GifDocument* doc, int rescale, OldFrameBuffers oldBuffers) {
    uint32_t width = doc->canvasWidth;
    uint32_t height = doc->canvasHeight;
    // A refusal here leaves the document untouched. When an allocation fails further down, the
    // frames already done keep their new size and the rest their old one.
    if (!DocumentFitsMemoryLimit(doc, 0, width, height)) {
        return kErrMemory;
    }
    for (ImageBlock* image : Images(*doc)) {
        if (image->bufferWidth == width && image->bufferHeight == height) {
            continue;
        }
        // At least one byte so that an empty canvas still yields a buffer.
        size_t size = size_t(width) * height;
        auto* pixels = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
        if (pixels == nullptr) {
            return kErrMemory;
        }
        {
            // The view lives only in this inner scope, so it is gone before the pixels are
            // exchanged. A frame without pixels to read becomes a zero-filled one.
            const FrameReader old = ReadFrame(*image);
            if (old.Present()) {
                if (rescale != 0) {
                    Rescale(*image, old.Pixels(), pixels, width, height);
                } else {
                    CropOrPad(*image, old.Pixels(), pixels, width, height);
                }
            }
        }
        uint8_t* old = ExchangeFramePixels(*image, pixels);
        if (oldBuffers == OldFrameBuffers::kFree) {
            ReleaseFrame(old);
        }
        // The sizes change only now because the copy above needs the old ones to find its source
        // rows.
        image->bufferWidth = width;
        image->bufferHeight = height;
        // The width is at offset 5 and the height at 7, low byte first: 300 is stored as 0x2C,
        // 0x01. Left and top are not changed.
        PutU16(image->descriptor + 5, uint16_t(width));
        PutU16(image->descriptor + 7, uint16_t(height));
    }
    return kErrNone;
}

ErrorCode FitCanvasToImage(GifDocument* doc, ImageBlock* image) {
    // Far edges of the image's rectangle: left 100 and width 300 give 400, so a canvas 320 wide
    // grows to 400. Summing in 32 bits keeps two 16-bit values from wrapping.
    uint32_t right = uint32_t(GetU16(image->descriptor + 1)) + GetU16(image->descriptor + 5);
    uint32_t bottom = uint32_t(GetU16(image->descriptor + 3)) + GetU16(image->descriptor + 7);
    // Checked before the canvas changes: every frame will take the new size.
    const bool linked = image->prev != nullptr || doc->first == image;
    // A linked image is already among the document's frames; an unlinked one counts as one more.
    if (!DocumentFitsMemoryLimit(doc, linked ? 0 : 1,
                                 right > doc->canvasWidth ? right : doc->canvasWidth,
                                 bottom > doc->canvasHeight ? bottom : doc->canvasHeight)) {
        return kErrMemory;
    }
    bool grew = false;
    if (right > doc->canvasWidth) {
        doc->canvasWidth = right;
        grew = true;
    }
    // With its sizes set before FitFramesToCanvas runs, a linked image already matches the canvas
    // and is skipped there. Its old pixels are not converted, as they are replaced by a blank
    // buffer below.
    image->bufferWidth = doc->canvasWidth;
    if (bottom > doc->canvasHeight) {
        doc->canvasHeight = bottom;
        grew = true;
    }
    image->bufferHeight = doc->canvasHeight;
    if (grew) {
        // A frame left smaller than the canvas would break every later
        // copy, so running out of memory here is an error.
        if (FitFramesToCanvas(doc, 0) != 0) {
            return kErrMemory;
        }
    }
    size_t size = size_t(doc->canvasWidth) * doc->canvasHeight;
    auto* pixels = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    ReleaseFrame(ExchangeFramePixels(*image, pixels));
    if (pixels == nullptr) {
        return kErrMemory;
    }
    return kErrNone;
}

} // namespace kv
