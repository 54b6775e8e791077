/*
 * Reads a bitmap, or each bitmap of a bitmap array, as one image block at the end of a document's
 * list. ReadBitmap and ReadBitmapFromMemory make the document and a ByteSource, ReadBitmapFile
 * walks the entries, and ReadBitmapImage takes each through headers, memory limit, colour table
 * and bits to colour indices. The images start with palettes of their own in localColours;
 * UnifyPalettes runs once after the last. On failure the caller still holds the document, perhaps
 * partly filled.
 */
#include "bmp_reader.h"

#include "bmp_rle.h"
#include "bmp_true_colour.h"
#include "colour.h"
#include "error_codes.h"
#include "frame_access.h"
#include "frame_memory_limit.h"

#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

constexpr uint32_t kOs2HeaderSize = 12;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
// The optional u32 fields of the longer headers end here (compression, image
// size, two resolutions, colours used, colours important); the rest is skipped.
constexpr uint32_t kOptionalFieldsEnd = 40;

struct BitmapHeader {
    uint32_t bitsOffset = 0;
    uint32_t headerSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = kCompressionNone;
    uint32_t coloursUsed = 0;
};

// From 16 bytes up a header has room for 32-bit width and height, planes and bit count, which
// ReadHeaders reads without looking at the size again.
bool IsSupportedHeaderSize(uint32_t size) {
    return size == kOs2HeaderSize || (size >= 16 && size <= 64 && size % 4 == 0) || size == 42 ||
           size == 46;
}

// File header after the type, then the information header up to its end.
ErrorCode ReadHeaders(ByteSource& reader, BitmapHeader& header) {
    uint32_t fileSize;
    uint16_t reserved;
    if (ReadU32(reader, fileSize) != 0 || ReadU16(reader, reserved) != 0 ||
        ReadU16(reader, reserved) != 0 || ReadU32(reader, header.bitsOffset) != 0 ||
        ReadU32(reader, header.headerSize) != 0) {
        return kErrRead;
    }
    if (!IsSupportedHeaderSize(header.headerSize)) {
        return kErrBitmapFormat;
    }
    // The 12-byte header has 16-bit dimensions, the others 32-bit ones.
    if (header.headerSize == kOs2HeaderSize) {
        uint16_t width, height;
        if (ReadU16(reader, width) != 0 || ReadU16(reader, height) != 0) {
            return kErrRead;
        }
        header.width = width;
        header.height = height;
    } else if (ReadU32(reader, header.width) != 0 || ReadU32(reader, header.height) != 0) {
        return kErrRead;
    }
    // Frames are at most 65535 pixels each way. Larger values, and the
    // negative heights of top-down bitmaps, are refused rather than cut to
    // 16 bits, which would read the bits with the wrong geometry.
    if (header.width == 0 || header.height == 0 || header.width > 0xFFFF ||
        header.height > 0xFFFF) {
        return kErrBitmapFormat;
    }
    if (ReadU16(reader, header.planes) != 0 || ReadU16(reader, header.bitsPerPixel) != 0) {
        return kErrRead;
    }
    uint16_t bits = header.bitsPerPixel;
    if (header.planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
        return kErrBitmapFormat;
    }
    // For 24 bits this is only an upper limit; no colour table is read for them.
    uint32_t paletteSize = bits < 24 ? 1u << bits : 1u << 24;
    header.coloursUsed = paletteSize;
    if (header.headerSize == kOs2HeaderSize) {
        return kErrNone;
    }
    uint32_t optional[6] = {kCompressionNone, 0, 0, 0, 0, 0};
    // Size, width, height, planes and bit count have taken 4 + 4 + 4 + 2 + 2 = 16 bytes. A 16-byte
    // header thus has no optional fields and keeps the defaults; a 64-byte one gives all six, up
    // to 40, and has 24 bytes skipped.
    uint32_t offset = 16;
    for (uint32_t& field : optional) {
        if (offset >= header.headerSize || offset >= kOptionalFieldsEnd) {
            break;
        }
        if (ReadU32(reader, field) != 0) {
            return kErrRead;
        }
        offset += 4;
    }
    if (offset < header.headerSize && !reader.Skip(header.headerSize - offset)) {
        return kErrRead;
    }
    header.compression = optional[0];
    // The colour count, optional[4], sits at bytes 32 to 35, so a header that ends by 32 lacks it.
    // With a palette, zero means the full size, and a larger count is cut to it, which keeps the
    // table within 256 entries.
    if (header.headerSize > 32) {
        header.coloursUsed = optional[4];
        if ((header.coloursUsed == 0 && bits < 24) || header.coloursUsed > paletteSize) {
            header.coloursUsed = paletteSize;
        }
    }
    return kErrNone;
}

// One zeroed allocation holds the colours and then the two tables of 256 numbers. localColours is
// its start and so the only one of the three pointers that can be freed; the others point inside
// it.
bool GiveLocalColourArea(ImageBlock* image) {
    constexpr size_t kColoursBytes = 256 * sizeof(Rgb);
    constexpr size_t kTableBytes = 256 * sizeof(uint32_t);
    auto* area = static_cast<uint8_t*>(std::calloc(1, kColoursBytes + 2 * kTableBytes));
    if (area == nullptr) {
        return false;
    }
    image->localColours = reinterpret_cast<Rgb*>(area);
    image->localHistogram = reinterpret_cast<uint32_t*>(area + kColoursBytes);
    image->localRemap = reinterpret_cast<uint32_t*>(area + kColoursBytes + kTableBytes);
    return true;
}

ErrorCode ReadColourTable(ByteSource& reader, const BitmapHeader& header, Rgb* colours) {
    bool os2 = header.headerSize == kOs2HeaderSize;
    // At most 256 either way, the size of localColours, because the table is read only for 1, 4 or
    // 8 bits.
    uint32_t count = os2 ? 1u << header.bitsPerPixel : header.coloursUsed;
    size_t entrySize = os2 ? 3 : 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[4];
        if (!reader.ReadBytes(entry, entrySize)) {
            return kErrRead;
        }
        // The file stores blue, green, red; the fourth byte of the longer entries is ignored.
        colours[i] = Rgb{entry[2], entry[1], entry[0]};
    }
    return kErrNone;
}

// Fills bits (rows × stride bytes) from the file as the compression says.
ErrorCode ReadBits(ByteSource& reader, const BitmapHeader& header, uint8_t* bits, size_t stride) {
    uint32_t compression =
        header.headerSize == kOs2HeaderSize ? kCompressionNone : header.compression;
    switch (compression) {
    case kCompressionNone:
        // Uncompressed rows already have the layout of bits, padding included, so they are read in
        // one go.
        return reader.ReadBytes(bits, stride * header.height) ? kErrNone : kErrRead;
    case kCompressionRle8:
        return DecodeRle8(reader, bits, stride, header.height);
    case kCompressionRle4:
        return DecodeRle4(reader, bits, stride, header.height);
    default:
        return kErrBitmapFormat;
    }
}

// Turns the bitmap's rows into colour indices of the frame buffer, bottom
// line to buffer row 0: a bitmap smaller than the canvas keeps its bottom-left
// corner, like the earlier frames when the canvas grows.
ErrorCode ConvertBits(const BitmapHeader& header, const uint8_t* bits, size_t stride,
                      ImageBlock* image) {
    uint32_t width = header.width;
    const FrameWriter frame = WriteFrame(*image);
    uint8_t* bottomRow = frame.Pixels();
    // No colour table was read for 24 bits, so localColours goes along to receive the reduced
    // palette.
    if (header.bitsPerPixel == 24) {
        int colours = 0;
        return ReduceTrueColour(bits, stride, width, header.height, bottomRow, image->bufferWidth,
                                image->localColours, &colours);
    }
    for (uint32_t y = 0; y < header.height; ++y) {
        const uint8_t* row = bits + y * stride;
        uint8_t* out = bottomRow + size_t(y) * image->bufferWidth;
        switch (header.bitsPerPixel) {
        case 1:
            for (uint32_t x = 0; x < width; ++x) {
                // The highest bit is the leftmost pel: x = 10 takes bit 5 of byte 1.
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
            }
            break;
        case 4:
            for (uint32_t x = 0; x < width; ++x) {
                // The high half comes first: x = 2 is the high half of byte 1, x = 3 its low half.
                out[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            }
            break;
        default:
            for (uint32_t x = 0; x < width; ++x) {
                out[x] = row[x];
            }
            break;
        }
    }
    return kErrNone;
}

} // namespace

ErrorCode ReadBitmapImage(ByteSource& reader, GifDocument* document, uint16_t type) {
    if (type != kBitmapType) {
        return kErrBitmapFormat;
    }
    BitmapHeader header;
    if (ErrorCode error = ReadHeaders(reader, header); error != 0) {
        return error;
    }
    // Rows are padded to 32 bits: 5 pels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words or 16
    // bytes.
    const size_t stride = (size_t(header.bitsPerPixel) * header.width + 31) / 32 * 4;
    const size_t size = stride * header.height;
    // The bits are held whole besides the frames until they are converted.
    const uint32_t canvasWidth =
        header.width > document->canvasWidth ? header.width : document->canvasWidth;
    const uint32_t canvasHeight =
        header.height > document->canvasHeight ? header.height : document->canvasHeight;
    // Checked before this bitmap allocates anything, and with the canvas as it will become: a
    // canvas of 100 × 50 and a bitmap of 80 × 60 count as 100 × 60.
    if (!DocumentFitsMemoryLimit(document, 1, canvasWidth, canvasHeight, size)) {
        return kErrFrameBudget;
    }

    ImageBlock* image = NewImageBlock();
    if (image == nullptr) {
        return kErrMemory;
    }
    // From here on the image belongs to the document, so the error returns below need not free it.
    InsertBlock(document, image, document->last);
    if (!GiveLocalColourArea(image)) {
        return kErrMemory;
    }
    image->colourBits = header.bitsPerPixel < 8 ? header.bitsPerPixel : 8;
    // Left, top, width and height lie at offsets 1, 3, 5 and 7. The bitmap's own size has to be
    // there for FitCanvasToImage; afterwards the size of the frame buffer replaces it, so that the
    // image covers the whole buffer. ReadHeaders has refused sizes that 16 bits cannot hold.
    PutU16(image->descriptor + 1, 0);
    PutU16(image->descriptor + 3, 0);
    PutU16(image->descriptor + 5, uint16_t(header.width));
    PutU16(image->descriptor + 7, uint16_t(header.height));
    if (FitCanvasToImage(document, image) != 0) {
        return kErrMemory;
    }
    PutU16(image->descriptor + 5, uint16_t(image->bufferWidth));
    PutU16(image->descriptor + 7, uint16_t(image->bufferHeight));
    image->hasControl = 0;

    if (header.bitsPerPixel < 24) {
        if (ErrorCode error = ReadColourTable(reader, header, image->localColours); error != 0) {
            return error;
        }
    }
    // An offset of 0 means that the bits follow at the current position.
    if (header.bitsOffset != 0 && !reader.Seek(header.bitsOffset)) {
        return kErrRead;
    }

    bool uncompressed =
        header.headerSize == kOs2HeaderSize || header.compression == kCompressionNone;
    // A compressed bitmap may well be shorter than size, so only plain rows can be checked in
    // advance.
    if (uncompressed && reader.Remaining() < size) {
        return kErrRead; // known short before a buffer of that size is taken
    }
    // Zeroed, so that bytes the run-length decoders leave unwritten count as index 0.
    auto* bits = static_cast<uint8_t*>(std::calloc(size, 1));
    if (bits == nullptr) {
        return kErrMemory;
    }
    ErrorCode error = ReadBits(reader, header, bits, stride);
    if (error == 0) {
        error = ConvertBits(header, bits, stride, image);
    }
    std::free(bits);
    return error;
}

namespace {

// Reads a bitmap file or bitmap array from source into doc.
ErrorCode ReadBitmapFile(ByteSource& reader, GifDocument* doc) {
    uint16_t type = 0;
    if (ReadU16(reader, type) != 0) {
        return kErrRead;
    }
    ErrorCode error = kErrNone;
    if (type != kBitmapArrayType) {
        error = ReadBitmapImage(reader, doc, type);
    } else {
        uint64_t entryOffset = 0;
        for (;;) {
            // The array's type word has been read. Its size, the offset of the next entry and 4
            // unused bytes follow, then the type of the bitmap itself.
            uint32_t entrySize, nextOffset;
            if (ReadU32(reader, entrySize) != 0 || ReadU32(reader, nextOffset) != 0 ||
                !reader.Skip(4) || ReadU16(reader, type) != 0) {
                error = kErrRead;
                break;
            }
            error = ReadBitmapImage(reader, doc, type);
            // An offset of 0 marks the last entry.
            if (error != kErrNone || nextOffset == 0) {
                break;
            }
            // Entries follow one another; an offset leading back would read
            // the same bitmaps forever.
            if (nextOffset <= entryOffset) {
                error = kErrBitmapFormat;
                break;
            }
            entryOffset = nextOffset;
            if (!reader.Seek(nextOffset) || ReadU16(reader, type) != 0) {
                error = kErrRead;
                break;
            }
            if (type != kBitmapArrayType) {
                error = kErrBitmapFormat;
                break;
            }
        }
    }
    if (error != kErrNone) {
        return error;
    }
    // Runs once, when the last bitmap has brought its colours; a failed read returns before it,
    // with the palettes still separate.
    error = UnifyPalettes(doc);
    doc->coloursStale = 1;
    return error;
}

// The new document, handed to the caller at once.
GifDocument* BeginRead(const char* name, GifDocument** document) {
    // Handed over before anything else can fail, so the caller has to free the document after an
    // error too. It is null only when it could not be made.
    GifDocument* doc = NewDocument(name).release(); // the caller's from here on
    *document = doc;
    return doc;
}

} // namespace

FileResult ReadBitmap(const char* fileName, GifDocument** document) {
    GifDocument* doc = BeginRead(fileName, document);
    if (doc == nullptr) {
        return FileResult::Failure(kErrMemory, fileName);
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return FileResult::Failure(kErrOpen, fileName);
    }
    ErrorCode result;
    {
        // The inner scope destroys the source while its file is still open.
        ByteSource source(file);
        result = source.ok() ? ReadBitmapFile(source, doc) : kErrMemory;
    }
    std::fclose(file);
    return {result, fileName};
}

FileResult ReadBitmapFromMemory(const uint8_t* bytes, size_t size, const char* name,
                                GifDocument** document) {
    GifDocument* doc = BeginRead(name, document);
    if (doc == nullptr) {
        return FileResult::Failure(kErrMemory, name);
    }
    ByteSource source(bytes, size);
    return {ReadBitmapFile(source, doc), name};
}

} // namespace kv
