/*
 * Writes a document's first frame to disk as an uncompressed 8-bit bitmap, with either an OS/2 or
 * a Windows header. Header and palette are gathered in memory and go out in one write, then the
 * rows follow one by one from a reused buffer. A failed write ends the row loop, yet the file is
 * still closed before the result is formed.
 */
#include "bmp_writer.h"

#include "error_codes.h"
#include "frame_access.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kv {
namespace {

// File header, info header and palette in bytes: 794 here and 1078 for Windows. The offsets hold
// only if globalColours has 256 entries, because the palette loop writes as many as it finds.
constexpr uint32_t kOs2BitsOffset = 14 + 12 + 256 * 3;
constexpr uint32_t kWindowsBitsOffset = 14 + 40 + 256 * 4;

// Collects the header bytes in file order, little-endian.
class ByteList {
  public:
    void U16(uint32_t value) {
        bytes_.push_back(uint8_t(value));
        bytes_.push_back(uint8_t(value >> 8));
    }
    void U32(uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Byte(uint8_t value) { bytes_.push_back(value); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

const ImageBlock* FirstImage(const GifDocument* document) {
    const auto images = Images(*document);
    return images.empty() ? nullptr : *images.begin();
}

} // namespace

FileResult WriteBmp(const char* fileName, const GifDocument* document, int headerKind) {
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr) {
        return FileResult::Failure(kErrCreate, fileName);
    }
    const uint32_t width = document->canvasWidth & 0xFFFF;
    const uint32_t height = document->canvasHeight & 0xFFFF;
    // Rows are padded to a multiple of four bytes: width 5 gives 71 / 32 * 4 = 8. With both sides
    // masked to 16 bits, the file size below still fits 32 bits.
    const uint32_t stride = (8 * width + 31) / 32 * 4;
    const bool os2 = headerKind == kBmpHeaderOs2;
    const uint32_t bitsOffset = os2 ? kOs2BitsOffset : kWindowsBitsOffset;

    ByteList header;
    header.U16(0x4D42); // "BM"
    header.U32(height * stride + bitsOffset);
    header.U16(0);
    header.U16(0);
    header.U32(bitsOffset);
    if (os2) {
        header.U32(12);
        header.U16(width);
        header.U16(height);
        header.U16(1); // planes
        header.U16(8); // bits per pixel
    } else {
        header.U32(40);
        header.U32(width);
        // A positive height declares the rows as stored bottom line first, matching the loop
        // below.
        header.U32(height);
        header.U16(1);
        header.U16(8);
        header.U32(0); // no compression
        header.U32(height * stride);
        header.U32(0); // resolutions, colours used and important: none given
        header.U32(0);
        header.U32(0);
        header.U32(0);
    }
    for (const Rgb& colour : document->globalColours) {
        header.Byte(colour.blue);
        header.Byte(colour.green);
        header.Byte(colour.red);
        if (!os2) {
            header.Byte(0);
        }
    }
    bool written =
        std::fwrite(header.Bytes().data(), 1, header.Bytes().size(), file) == header.Bytes().size();

    // Rows bottom line first, as the frame buffer holds them. A document
    // without a frame exports transparent pixels.
    const ImageBlock* image = FirstImage(document);
    std::vector<uint8_t> row(stride, 0);
    const FrameReader frame = ReadFrame(image);
    for (uint32_t y = 0; y < height && written; ++y) {
        std::memset(row.data(), 0, stride);
        // Columns and rows outside the frame keep index 0, as do the padding bytes; a frame larger
        // than the canvas is cut.
        if (frame.Present() && y < frame.Height()) {
            uint32_t copied = width < frame.Width() ? width : frame.Width();
            std::memcpy(row.data(), frame.Row(y), copied);
        }
        written = std::fwrite(row.data(), 1, stride, file) == stride;
    }
    // Buffered data reaches the disk only at close: a failure there is a write error too.
    if (std::fclose(file) != 0 || !written) {
        return FileResult::Failure(kErrWrite, fileName);
    }
    return FileResult::Success(fileName);
}

} // namespace kv
