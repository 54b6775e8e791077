#include "gif_reader.h"

#include "colour.h"
#include "error_codes.h"
#include "frame_access.h"
#include "frame_cache.h"
#include "frame_composition.h"
#include "frame_memory_limit.h"
#include "frame_store.h"
#include "lzw_decoder.h"
#include "phase_observer.h"
#include "pixel_rect.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace kv {

namespace {

// The logical screen of a GIF is at most this wide and high; a canvas grown
// beyond it could not be written back.
constexpr uint32_t kMaxCanvasSide = 0xFFFF;
constexpr int kLocalColourAreaSize = 256 * 3 + 256 * 4 + 256 * 4;

bool ReadExact(ByteSource& source, void* into, size_t count) {
    return source.ReadBytes(static_cast<uint8_t*>(into), count);
}

// The code a file fails with when a repair of this kind was needed and
// nothing at all could be read; 0 for repairs that lose nothing.
ErrorCode LossCode(RepairKind kind) {
    switch (kind) {
    case RepairKind::kPixelsMissing:
    case RepairKind::kBadCode:
        return kErrLzwData;
    case RepairKind::kBadCodeSize:
        return kErrLzwCodeSize;
    case RepairKind::kFileCutShort:
    case RepairKind::kTrailerMissing:
        return kErrRead;
    default:
        return kErrNone;
    }
}

// Reads one file into a document. Damaged files are read as far as their
// data goes, as viewers show them: every repair is noted in the document, and
// only a file of which nothing at all could be read fails.
class Reader {
  public:
    Reader(GifDocument* doc, ByteSource& source, PhaseObserver* phases,
           ReadProgress* progress = nullptr)
        : doc_(doc), source_(source), phases_(phases), progress_(progress) {}

    ErrorCode Run() {
        if (progress_ != nullptr) {
            bytesTotal_ = source_.Position() + source_.Remaining();
        }
        if (ErrorCode error = ReadHeader(); error != 0) {
            return error;
        }
        EndPhase(phases_, "open");
        for (;;) {
            const int introducer = source_.ReadByte();
            if (introducer < 0) {
                // The file ends where the next block would begin.
                const uint32_t last = images_.empty() ? 0 : uint32_t(images_.size() - 1);
                if (ErrorCode error = Repair(last, RepairKind::kTrailerMissing); error != 0) {
                    return error;
                }
                return Finish();
            }
            ErrorCode error = kErrNone;
            switch (introducer) {
            case 0x21:
                error = ReadExtension();
                break;
            case 0x2C:
                error = ReadImage();
                if (error == kErrNone && !GoOn()) {
                    error = kErrCancelled;
                }
                break;
            case 0x3B:
                return Finish();
            default:
                break; // stray bytes between blocks are passed over
            }
            if (error != 0) {
                return error;
            }
            if (cutShort_) {
                return Finish();
            }
        }
    }

  private:
    ErrorCode ReadHeader() {
        uint8_t header[13];
        if (!ReadExact(source_, header, sizeof header)) {
            return kErrRead;
        }
        std::memcpy(doc_->signature, header, 6);
        std::memcpy(doc_->screenWidth, header + 6, 2);
        std::memcpy(doc_->screenHeight, header + 8, 2);
        doc_->screenFlags = header[10];
        doc_->backgroundIndex = header[11];
        doc_->aspectRatio = header[12];
        if (std::memcmp(header, "GIF", 3) != 0 ||
            (std::memcmp(header + 3, "89a", 3) != 0 && std::memcmp(header + 3, "87a", 3) != 0)) {
            return kErrNotGif;
        }
        doc_->canvasWidth = GetU16(doc_->screenWidth);
        doc_->canvasHeight = GetU16(doc_->screenHeight);
        doc_->globalColourBits = (doc_->screenFlags & 7) + 1;
        if (doc_->screenFlags & 0x80) {
            if (!ReadExact(source_, doc_->globalColours, 3u << doc_->globalColourBits)) {
                return kErrRead;
            }
        } else {
            doc_->globalColours[1] = Rgb{255, 255, 255};
        }
        return kErrNone;
    }

    ErrorCode Repair(uint32_t frame, RepairKind kind) {
        if (const ErrorCode error = AddRepair(&doc_->repairs, frame, kind); error != kErrNone) {
            return error;
        }
        if (lossCode_ == kErrNone) {
            lossCode_ = LossCode(kind);
        }
        return kErrNone;
    }

    // The file ends inside a block: the block (none, or one that was
    // appended and is not whole) goes, and the document ends before it.
    ErrorCode CutShort(Block* incomplete, uint32_t frame) {
        if (incomplete != nullptr) {
            RemoveBlock(doc_, incomplete);
        }
        cutShort_ = true;
        return Repair(frame, RepairKind::kFileCutShort);
    }
    ErrorCode CutShort(Block* incomplete) { return CutShort(incomplete, uint32_t(images_.size())); }

    ErrorCode ReadExtension() {
        const int label = source_.ReadByte();
        if (label < 0) {
            return CutShort(nullptr);
        }
        switch (label) {
        case 0xF9:
            // Block size, flags, delay and transparent index; the terminator
            // that follows is passed over as a stray byte.
            if (!ReadExact(source_, pendingControl_ + 2, 5)) {
                return CutShort(nullptr);
            }
            controlPending_ = true;
            return kErrNone;
        case 0xFE: {
            CommentBlock* comment = NewCommentBlock();
            if (comment == nullptr) {
                return kErrMemory;
            }
            InsertBlock(doc_, comment, doc_->last);
            const ErrorCode error = ReadSubBlocks(source_, &comment->text);
            return error == kErrRead ? CutShort(comment) : error;
        }
        case 0xFF:
            return ReadApplication();
        case 0x01: {
            PlainTextBlock* text = NewPlainTextBlock();
            if (text == nullptr) {
                return kErrMemory;
            }
            InsertBlock(doc_, text, doc_->last);
            uint8_t header[13];
            if (!ReadExact(source_, header, sizeof header)) {
                return CutShort(text);
            }
            text->extHeader[2] = header[0];
            std::memcpy(text->gridLeft, header + 1, 2);
            std::memcpy(text->gridTop, header + 3, 2);
            std::memcpy(text->gridWidth, header + 5, 2);
            std::memcpy(text->gridHeight, header + 7, 2);
            text->cellWidth = header[9];
            text->cellHeight = header[10];
            text->foregroundIndex = header[11];
            text->backgroundIndex = header[12];
            if (ErrorCode error = ReadSubBlocks(source_, &text->text); error != 0) {
                return error == kErrRead ? CutShort(text) : error;
            }
            if (controlPending_) {
                text->hasControl = 1;
                std::memcpy(text->control, pendingControl_, kControlSize);
                controlPending_ = false;
            }
            return kErrNone;
        }
        default:
            return source_.SkipSubBlocks() ? kErrNone : CutShort(nullptr);
        }
    }

    ErrorCode ReadApplication() {
        ApplicationBlock* app = NewApplicationBlock();
        if (app == nullptr) {
            return kErrMemory;
        }
        uint8_t header[12];
        ErrorCode error = kErrNone;
        if (!ReadExact(source_, header, sizeof header)) {
            error = kErrRead;
        } else {
            app->extHeader[2] = header[0];
            std::memcpy(app->identifier, header + 1, 8);
            std::memcpy(app->authCode, header + 9, 3);
            error = ReadSubBlocks(source_, &app->data);
        }
        const bool isLoop = error == 0 && std::memcmp(header + 1, "NETSCAPE2.0", 11) == 0 &&
                            app->data.length == 3 && app->data.data[0] == 1;
        if (error != 0 || isLoop) {
            if (isLoop) {
                std::memcpy(doc_->loopExtension + 15, app->data.data, 3);
                doc_->loopExtension[18] = 0;
                doc_->hasLoop = 1;
            }
            // Not linked yet: release it here.
            std::free(app->data.data);
            std::free(app);
            return error == kErrRead ? CutShort(nullptr) : error;
        }
        InsertBlock(doc_, app, doc_->last);
        return kErrNone;
    }

    ErrorCode ReadImage() {
        ImageBlock* image = NewImageBlock();
        if (image == nullptr) {
            return kErrMemory;
        }
        InsertBlock(doc_, image, doc_->last);
        const uint32_t frame = uint32_t(images_.size());
        if (!ReadExact(source_, image->descriptor + 1, kDescriptorSize - 1)) {
            return CutShort(image, frame);
        }
        const uint8_t flags = image->descriptor[kDescriptorFlags];
        image->interlaced = flags & 0x40;
        image->colourBits = uint32_t(doc_->globalColourBits);
        if (flags & 0x80) {
            auto* area = static_cast<uint8_t*>(std::calloc(1, kLocalColourAreaSize));
            if (area == nullptr) {
                return kErrMemory;
            }
            image->localColours = reinterpret_cast<Rgb*>(area);
            image->localHistogram = reinterpret_cast<uint32_t*>(area + 256 * 3);
            image->localRemap = reinterpret_cast<uint32_t*>(area + 256 * 3 + 256 * 4);
            image->colourBits = (flags & 7) + 1;
            if (!ReadExact(source_, image->localColours, 3u << image->colourBits)) {
                return CutShort(image, frame);
            }
        }
        const uint32_t canvasWidth = doc_->canvasWidth;
        const uint32_t canvasHeight = doc_->canvasHeight;
        if (ErrorCode error = AllocateFrame(image); error != 0) {
            return error;
        }
        if (controlPending_) {
            image->hasControl = 1;
            std::memcpy(image->control, pendingControl_, kControlSize);
            image->delay = GetU16(image->control + 4);
            image->disposal = image->control[kControlFlags] & 0x1C;
            image->userInput = image->control[kControlFlags] & 2;
            controlPending_ = false;
        }
        PrefillTransparent(image);
        try {
            images_.push_back(ImageAsRead{0, image->hasControl != 0 ? (image->disposal >> 2) : -1});
        } catch (const std::bad_alloc&) {
            return kErrMemory;
        }
        const uint64_t area =
            uint64_t(GetU16(image->descriptor + 5)) * GetU16(image->descriptor + 7);
        // An empty image loses nothing whatever its data holds: a file of
        // nothing else still opens, as one blank frame.
        emptyImageRead_ = emptyImageRead_ || area == 0;
        // No code size byte can be a block introducer: such a byte here
        // means that the image came without any data.
        const int next = source_.PeekByte();
        if (next == 0x21 || next == 0x2C || next == 0x3B) {
            return Repair(frame, area == 0 ? RepairKind::kEmptyImage : RepairKind::kPixelsMissing);
        }
        ImageDataResult data;
        if (DecodeImage(source_, doc_, image, &data) != 0) {
            return kErrMemory;
        }
        // Both blank outside their rectangles, this frame and the one read
        // before differ in those alone.
        if (lastDecoded_ != nullptr) {
            NoteFrameDifference(
                *image, *lastDecoded_,
                UniteRects(RectangleInBuffer(*image), RectangleInBuffer(*lastDecoded_)));
        }
        // Frames are packed as they are read once the budget asks for it;
        // a file whose frames do not fit even packed is refused.
        AdmitFrame(*image);
        if (!PackedFramesFitBudget()) {
            return kErrFrameBudget;
        }
        images_.back().pixelsDecoded = data.pixelsDecoded;
        if (data.fileEnded && data.pixelsDecoded == 0 && area > 0) {
            // Nothing of this image is kept, not even the canvas it grew.
            images_.pop_back();
            doc_->canvasWidth = canvasWidth;
            doc_->canvasHeight = canvasHeight;
            return CutShort(image, frame);
        }
        lastDecoded_ = image;
        ErrorCode error = kErrNone;
        switch (data.end) {
        case ImageDataEnd::kEndCode:
        case ImageDataEnd::kFileEnd:
            if (area == 0) {
                error = Repair(frame, RepairKind::kEmptyImage);
            }
            break;
        case ImageDataEnd::kTerminator:
            error = Repair(frame, area == 0                   ? RepairKind::kEmptyImage
                                  : data.pixelsDecoded < area ? RepairKind::kPixelsMissing
                                                              : RepairKind::kEndCodeMissing);
            break;
        case ImageDataEnd::kExtraCodes:
            error = Repair(frame, RepairKind::kExtraData);
            break;
        case ImageDataEnd::kBadCode:
            error = Repair(frame, RepairKind::kBadCode);
            break;
        case ImageDataEnd::kBadCodeSize:
            error = Repair(frame, RepairKind::kBadCodeSize);
            break;
        }
        if (error == 0 && data.fileEnded) {
            error = CutShort(nullptr, frame);
        }
        return error;
    }

    // Grows the canvas to hold the image's rectangle (within the format's
    // limit; an empty rectangle holds nothing and grows nothing) and gives
    // the image a zeroed buffer of the canvas size. Earlier frames keep their
    // buffers; composition places everything.
    ErrorCode AllocateFrame(ImageBlock* image) {
        const uint32_t width = GetU16(image->descriptor + 5);
        const uint32_t height = GetU16(image->descriptor + 7);
        const uint32_t right =
            width == 0 || height == 0 ? 0 : uint32_t(GetU16(image->descriptor + 1)) + width;
        const uint32_t bottom =
            width == 0 || height == 0 ? 0 : uint32_t(GetU16(image->descriptor + 3)) + height;
        if (right > doc_->canvasWidth) {
            doc_->canvasWidth = right < kMaxCanvasSide ? right : kMaxCanvasSide;
        }
        if (bottom > doc_->canvasHeight) {
            doc_->canvasHeight = bottom < kMaxCanvasSide ? bottom : kMaxCanvasSide;
        }
        image->bufferWidth = doc_->canvasWidth;
        image->bufferHeight = doc_->canvasHeight;
        // Composition holds this frame and the one it is drawn over whole;
        // a frame read before the canvas grew gets its new buffer while it
        // still holds the old one. The other frames may be packed. Frames
        // too large for that are the budget's refusal, named as such.
        const uint64_t canvasSize = uint64_t(doc_->canvasWidth) * doc_->canvasHeight;
        if (!FramesFitMemoryLimit(2, doc_->canvasWidth, doc_->canvasHeight, canvasSize)) {
            return kErrFrameBudget;
        }
        const size_t size = size_t(image->bufferWidth) * image->bufferHeight;
        image->pixels = kv::AllocateFrame(size > 0 ? size : 1);
        if (image->pixels == nullptr) {
            return kErrMemory;
        }
        return kErrNone;
    }

    // The image's rectangle in its buffer, rows from the bottom, clipped.
    static PixelRect RectangleInBuffer(const ImageBlock& image) {
        const int64_t top = GetU16(image.descriptor + 3);
        const int64_t height = GetU16(image.descriptor + 7);
        const int64_t bottom = int64_t(image.bufferHeight) - top - height;
        const int64_t low = bottom > 0 ? bottom : 0;
        const int64_t high = int64_t(image.bufferHeight) - top;
        if (high <= low) {
            return {0, 0, 0, 0};
        }
        return ClipToCanvas(PixelRect{int32_t(GetU16(image.descriptor + 1)), int32_t(low),
                                      int32_t(GetU16(image.descriptor + 5)), int32_t(high - low)},
                            image.bufferWidth, image.bufferHeight);
    }

    // Transparent pixels are not written by the decoder; filling the
    // rectangle with the transparent index first keeps them recognisable
    // until the palettes are unified and the frames composed.
    static void PrefillTransparent(ImageBlock* image) {
        if (image->hasControl == 0 || (image->control[kControlFlags] & 1) == 0) {
            return;
        }
        const uint8_t transparent = image->control[kControlTransparentIndex];
        const FrameWriter frame = WriteFrame(*image);
        const uint32_t left = GetU16(image->descriptor + 1);
        const uint32_t top = GetU16(image->descriptor + 3);
        if (left >= image->bufferWidth || top >= image->bufferHeight) {
            return;
        }
        uint32_t width = GetU16(image->descriptor + 5);
        uint32_t height = GetU16(image->descriptor + 7);
        width = width < image->bufferWidth - left ? width : image->bufferWidth - left;
        height = height < image->bufferHeight - top ? height : image->bufferHeight - top;
        for (uint32_t line = 0; line < height; ++line) {
            uint8_t* row = frame.Row(image->bufferHeight - 1 - top - line);
            std::memset(row + left, transparent, width);
        }
    }

    ErrorCode Finish() {
        bool anyPixels = false;
        for (const ImageAsRead& image : images_) {
            anyPixels = anyPixels || image.pixelsDecoded > 0;
        }
        if (lossCode_ != 0 && !anyPixels && !emptyImageRead_) {
            return lossCode_; // nothing at all could be read
        }
        EndPhase(phases_, "decode");
        if (progress_ != nullptr &&
            !progress_->Reading(bytesTotal_, bytesTotal_, uint32_t(images_.size()))) {
            return kErrCancelled;
        }
        // Three passes over the images follow: counting and renumbering
        // their colours, then composing their frames.
        size_t imageCount = 0;
        for (const ImageBlock* image : Images(*doc_)) {
            (void)image;
            ++imageCount;
        }
        AssemblySteps steps(progress_, 3 * uint64_t(imageCount));
        if (const ErrorCode error = UnifyPalettesBeforeComposition(doc_, steps);
            error != kErrNone) {
            return error;
        }
        EndPhase(phases_, "unify");
        if (const ErrorCode error = ComposeFrames(doc_, images_.data(), images_.size(), steps);
            error != kErrNone) {
            return error;
        }
        EndPhase(phases_, "compose");
        doc_->coloursStale = 1;
        return kErrNone;
    }

    // Whether the progress listener, if any, lets the read go on.
    bool GoOn() {
        return progress_ == nullptr ||
               progress_->Reading(source_.Position(), bytesTotal_, uint32_t(images_.size()));
    }

    GifDocument* doc_;
    ByteSource& source_;
    PhaseObserver* phases_;
    ReadProgress* progress_;
    uint64_t bytesTotal_ = 0;
    uint8_t pendingControl_[kControlSize] = {0x21, 0xF9};
    bool controlPending_ = false;
    std::vector<ImageAsRead> images_;
    ImageBlock* lastDecoded_ = nullptr; // the image decoded last, while it is as decoded
    bool cutShort_ = false;             // the file ended inside a block
    bool emptyImageRead_ = false;
    ErrorCode lossCode_ = kErrNone; // of the first repair that lost data
};

} // namespace

ErrorCode ReadSubBlocks(ByteSource& source, DataBuffer* buffer) {
    constexpr int32_t kGrowth = 2000;
    int length = source.ReadByte();
    if (length < 0) {
        return kErrRead;
    }
    while (length != 0) {
        if (buffer->length + length >= buffer->capacity) {
            if (buffer->capacity > INT32_MAX - kGrowth) {
                return kErrMemory;
            }
            auto* grown = static_cast<uint8_t*>(
                std::realloc(buffer->data, size_t(buffer->capacity) + kGrowth));
            if (grown == nullptr) {
                return kErrMemory;
            }
            std::memset(grown + buffer->capacity, 0, kGrowth);
            buffer->data = grown;
            buffer->capacity += kGrowth;
        }
        if (!ReadExact(source, buffer->data + buffer->length, size_t(length))) {
            return kErrRead;
        }
        buffer->length += length;
        length = source.ReadByte();
        if (length < 0) {
            return kErrRead;
        }
    }
    if (buffer->data != nullptr) {
        buffer->data[buffer->length] = 0;
    }
    return kErrNone;
}

namespace {

// The new document (handed to the caller at once) and the decoder tables.
ErrorCode BeginRead(const char* name, GifDocument** document) {
    GifDocument* doc = NewDocument(name).release(); // the caller's from here on
    *document = doc;
    if (doc == nullptr) {
        return kErrMemory;
    }
    doc->decodeBuffer = NewDecodeTables();
    if (doc->decodeBuffer == nullptr) {
        return kErrMemory;
    }
    return kErrNone;
}

FileResult EndRead(GifDocument* doc, const char* name, ErrorCode result) {
    std::free(doc->decodeBuffer);
    doc->decodeBuffer = nullptr;
    return {result, name};
}

} // namespace

FileResult ReadGif(const char* fileName, GifDocument** document) {
    return ReadGif(fileName, document, nullptr);
}

FileResult ReadGif(const char* fileName, GifDocument** document, PhaseObserver* phases) {
    return ReadGif(fileName, document, phases, nullptr);
}

FileResult ReadGif(const char* fileName, GifDocument** document, PhaseObserver* phases,
                   ReadProgress* progress) {
    if (const ErrorCode error = BeginRead(fileName, document); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return EndRead(*document, fileName, kErrOpen);
    }
    ErrorCode result;
    {
        ByteSource source(file);
        result = source.ok() ? Reader(*document, source, phases, progress).Run() : kErrMemory;
    }
    std::fclose(file);
    return EndRead(*document, fileName, result);
}

FileResult ReadGifFromMemory(const uint8_t* bytes, size_t size, const char* name,
                             GifDocument** document) {
    if (const ErrorCode error = BeginRead(name, document); error != kErrNone) {
        return FileResult::Failure(error, name);
    }
    ByteSource source(bytes, size);
    return EndRead(*document, name, Reader(*document, source, nullptr).Run());
}

} // namespace kv
