/*
 * Turns a document into GIF bytes in stream order: signature and screen, global palette, loop
 * extension, the blocks in their list order, then the trailer. Frames and palette are prepared
 * first, because the stream is written from the changed document. While the blocks are written, a
 * pointer to the last image and one reusable pixel buffer pass from block to block, so that an
 * image can be coded against the one before it. The first failed write ends the work, and the
 * target is replaced only by the commit after a complete stream.
 */
#include "gif_writer.h"

#include "binary_output.h"
#include "error_codes.h"
#include "frame_preparation.h"
#include "lossy_lzw_encoder.h"
#include "lzw_encoder.h"
#include "palette_compaction.h"
#include "phase_observer.h"
#include "replacing_file.h"
#include "unchanged_pixels.h"

#include <memory>
#include <new>

namespace kv {

namespace {

// The logical screen of a GIF stores its size in 16 bits.
constexpr uint32_t kMaxCanvasSide = 0xFFFF;

// Room for one rectangle coded against the frame before, kept from frame to
// frame so that a long animation allocates it once.
class CodedRectangle {
  public:
    // Room for at least size bytes, or none when there is no memory.
    uint8_t* Room(size_t size) {
        // The buffer only grows, and growing drops its old contents, so a caller must fill it anew
        // for each frame. After a failed allocation the capacity is 0, which makes the next
        // non-empty request try again.
        if (size > capacity_) {
            bytes_.reset(new (std::nothrow) uint8_t[size]);
            capacity_ = bytes_ ? size : 0;
        }
        return bytes_.get();
    }

  private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_ = 0;
};

// previous: the image written before this one when unchanged pixels are
// written as transparent, none otherwise.
ErrorCode WriteImage(std::FILE* file, const GifDocument* doc, ImageBlock* image,
                     const ImageBlock* previous, CodedRectangle& coded, uint32_t lossy) {
    // Graphic control extension. Bit 0 of the flags is set for every image and the transparent
    // index is 0, so palette entry 0 never shows as a colour. The delay goes low byte first: 300
    // is written as 0x2C, 0x01.
    const uint8_t control[8] = {0x21,
                                0xF9,
                                0x04,
                                uint8_t(image->disposal | image->userInput | 1),
                                uint8_t(image->delay),
                                uint8_t(image->delay >> 8),
                                0,
                                0};
    if (ErrorCode error = WriteBytes(file, control, sizeof control); error != 0) {
        return error;
    }
    if (ErrorCode error = WriteBytes(file, image->descriptor, kDescriptorSize); error != 0) {
        return error;
    }
    if (image->localColours != nullptr) {
        // The low three bits n of the flags stand for 2 << n entries of three bytes each: n = 7
        // gives 256 entries, 768 bytes.
        const size_t entries = size_t(2) << (image->descriptor[kDescriptorFlags] & 7);
        if (ErrorCode error = WriteBytes(file, image->localColours, 3 * entries); error != 0) {
            return error;
        }
    }
    image->colourBits = uint32_t(doc->globalColourBits);
    const auto encode = [&](const uint8_t* pixels) {
        if (lossy == 0) {
            return EncodeImage(file, image, pixels);
        }
        const Rgb* palette =
            image->localColours != nullptr ? image->localColours : doc->globalColours;
        return EncodeImageLossy(file, image, palette, lossy, pixels);
    };
    if (previous == nullptr) {
        return encode(nullptr);
    }
    // Width and height of the rectangle from the image descriptor. Widening before the
    // multiplication matters: 65535 by 65535 does not fit a 32-bit int.
    const size_t size = size_t(GetU16(image->descriptor + 5)) * GetU16(image->descriptor + 7);
    uint8_t* rectangle = coded.Room(size);
    // An empty rectangle may get a null buffer without being out of memory.
    if (rectangle == nullptr && size != 0) {
        return kErrMemory;
    }
    // When this answers false, the buffer is ignored and the image is coded as in exact mode.
    if (!CodeUnchangedAsTransparent(*image, previous, rectangle)) {
        return encode(nullptr);
    }
    return encode(rectangle);
}

ErrorCode WriteBlock(std::FILE* file, const GifDocument* doc, Block* block,
                     const ImageBlock* previous, CodedRectangle& coded, uint32_t lossy) {
    switch (block->kind) {
    case kImageBlock:
        return WriteImage(file, doc, static_cast<ImageBlock*>(block), previous, coded, lossy);
    case kCommentBlock: {
        const uint8_t header[2] = {0x21, 0xFE};
        if (ErrorCode error = WriteBytes(file, header, sizeof header); error != 0) {
            return error;
        }
        return WriteSubBlocks(file, &static_cast<CommentBlock*>(block)->text);
    }
    case kApplicationBlock: {
        const auto* app = static_cast<ApplicationBlock*>(block);
        if (WriteBytes(file, app->extHeader, 3) != 0 || WriteBytes(file, app->identifier, 8) != 0 ||
            WriteBytes(file, app->authCode, 3) != 0) {
            return kErrWrite;
        }
        return WriteSubBlocks(file, &app->data);
    }
    case kPlainTextBlock: {
        const auto* text = static_cast<PlainTextBlock*>(block);
        // The control extension is stored without its terminator, so the zero byte is added here.
        if (text->hasControl != 0 &&
            (WriteBytes(file, text->control, kControlSize) != 0 || WriteByte(file, 0) != 0)) {
            return kErrWrite;
        }
        const uint8_t header[15] = {
            text->extHeader[0], text->extHeader[1],    text->extHeader[2],   text->gridLeft[0],
            text->gridLeft[1],  text->gridTop[0],      text->gridTop[1],     text->gridWidth[0],
            text->gridWidth[1], text->gridHeight[0],   text->gridHeight[1],  text->cellWidth,
            text->cellHeight,   text->foregroundIndex, text->backgroundIndex};
        if (ErrorCode error = WriteBytes(file, header, sizeof header); error != 0) {
            return error;
        }
        return WriteSubBlocks(file, &text->text);
    }
    // A block of another kind writes nothing and counts as success.
    default:
        return kErrNone;
    }
}

ErrorCode WriteStream(std::FILE* file, GifDocument* doc, GifWriteMode mode, uint32_t lossy) {
    // The narrowing loses nothing, since WriteGif refuses sides above 65535 before coming here.
    PutU16(doc->screenWidth, uint16_t(doc->canvasWidth));
    PutU16(doc->screenHeight, uint16_t(doc->canvasHeight));
    const uint8_t screen[7] = {doc->screenWidth[0],  doc->screenWidth[1], doc->screenHeight[0],
                               doc->screenHeight[1], doc->screenFlags,    doc->backgroundIndex,
                               doc->aspectRatio};
    if (WriteBytes(file, doc->signature, 6) != 0 || WriteBytes(file, screen, 7) != 0) {
        return kErrWrite;
    }
    // Bit 7 says that a global palette follows; without it, readers expect the next block here, so
    // no palette may be written.
    if (doc->screenFlags & 0x80) {
        const size_t entries = size_t(2) << (doc->screenFlags & 7);
        if (ErrorCode error = WriteBytes(file, doc->globalColours, 3 * entries); error != 0) {
            return error;
        }
    }
    if (doc->hasLoop != 0) {
        if (ErrorCode error = WriteBytes(file, doc->loopExtension, kLoopExtensionSize);
            error != 0) {
            return error;
        }
    }
    CodedRectangle coded;
    const ImageBlock* previous = nullptr;
    for (Block* block : Blocks(*doc)) {
        if (ErrorCode error = WriteBlock(file, doc, block, previous, coded, lossy); error != 0) {
            return error;
        }
        // Updated only after the block is written, so an image is compared with its predecessor
        // and not with itself. Comments and other blocks in between leave the pointer alone; in
        // exact mode it stays null.
        if (block->kind == kImageBlock && mode == GifWriteMode::kUnchangedTransparent) {
            previous = static_cast<const ImageBlock*>(block);
        }
    }
    return WriteByte(file, 0x3B);
}

} // namespace

ErrorCode WriteSubBlocks(std::FILE* file, const DataBuffer* buffer) {
    const uint8_t* data = buffer->data;
    // Null data counts as empty and yields just the terminator. A length of 600 becomes sub-blocks
    // of 255, 255 and 90 bytes, then the zero byte.
    int32_t remaining = data != nullptr ? buffer->length : 0;
    while (remaining > 0) {
        const int32_t count = remaining >= 255 ? 255 : remaining;
        if (WriteByte(file, uint8_t(count)) != 0 || WriteBytes(file, data, size_t(count)) != 0) {
            return kErrWrite;
        }
        data += count;
        remaining -= count;
    }
    return WriteByte(file, 0);
}

FileResult WriteGif(const char* fileName, GifDocument* doc, GifWriteMode mode,
                    PhaseObserver* phases, uint32_t lossy) {
    if (doc->canvasWidth > kMaxCanvasSide || doc->canvasHeight > kMaxCanvasSide) {
        // Its size could not be stored: refuse rather than write a broken file.
        return FileResult::Failure(kErrWrite, fileName);
    }
    // Both steps change the document, and the screen flags and palette are written from it, so
    // they must end before WriteStream starts.
    PrepareFrames(doc);
    EndPhase(phases, "prepare");
    CompactPreparedPalette(doc);
    EndPhase(phases, "compact");

    ReplacingFile output;
    if (const ErrorCode error = output.Open(fileName); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    if (const ErrorCode error = WriteStream(output.file(), doc, mode, lossy); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    EndPhase(phases, "encode");
    // The error returns above leave before this call, so an incomplete stream never replaces the
    // target.
    const ErrorCode result = output.Commit();
    if (result == kErrNone) {
        EndPhase(phases, "commit");
    }
    return {result, fileName};
}

} // namespace kv
