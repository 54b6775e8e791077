#pragma once
// Bitmap files built byte by byte in the tests, written to a scratch folder,
// and helpers to look at the frames the reader makes of them.

#include "bmp_reader.h"
#include "frame_access.h"
#include "gif_document.h"
#include "temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv {

class ByteWriter {
  public:
    void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Append(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    std::vector<uint8_t> bytes;
};

// One bitmap: headers, colour table and bits. Fields a header kind does not
// hold are left out of it.
struct BitmapSpec {
    uint32_t headerSize = 40;
    uint32_t width = 1;
    uint32_t height = 1;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<Rgb> colours; // written as the colour table, as many as given
    std::vector<uint8_t> bits;
    bool zeroBitsOffset = false; // 0 in the header: bits follow the colour table
};

// The bitmap as it lies in a file at fileOffset (its bits offset counts from
// the start of the file).
inline std::vector<uint8_t> BuildBitmap(const BitmapSpec& spec, uint32_t fileOffset = 0) {
    const bool os2 = spec.headerSize == 12;
    const uint32_t tableSize = uint32_t(spec.colours.size()) * (os2 ? 3 : 4);
    const uint32_t bitsStart = 14 + spec.headerSize + tableSize;
    ByteWriter out;
    out.U16(0x4D42);
    out.U32(bitsStart + uint32_t(spec.bits.size()));
    out.U16(0);
    out.U16(0);
    out.U32(spec.zeroBitsOffset ? 0 : fileOffset + bitsStart);
    out.U32(spec.headerSize);
    if (os2) {
        out.U16(spec.width);
        out.U16(spec.height);
        out.U16(spec.planes);
        out.U16(spec.bitsPerPixel);
    } else {
        ByteWriter info;
        info.U32(spec.width);
        info.U32(spec.height);
        info.U16(spec.planes);
        info.U16(spec.bitsPerPixel);
        info.U32(spec.compression);
        info.U32(uint32_t(spec.bits.size()));
        info.U32(2835);
        info.U32(2835);
        info.U32(spec.coloursUsed);
        info.U32(0);
        info.bytes.resize(spec.headerSize - 4, 0); // cut or pad to the header size
        out.Append(info.bytes);
    }
    for (const Rgb& c : spec.colours) {
        out.U8(c.blue);
        out.U8(c.green);
        out.U8(c.red);
        if (!os2) {
            out.U8(0);
        }
    }
    out.Append(spec.bits);
    return out.bytes;
}

// An OS/2 bitmap array holding the bitmaps in order.
inline std::vector<uint8_t> BuildBitmapArray(const std::vector<BitmapSpec>& specs) {
    ByteWriter out;
    for (size_t i = 0; i < specs.size(); ++i) {
        uint32_t start = uint32_t(out.bytes.size());
        std::vector<uint8_t> bitmap = BuildBitmap(specs[i], start + 14);
        uint32_t next = i + 1 < specs.size() ? start + 14 + uint32_t(bitmap.size()) : 0;
        out.U16(0x4142);
        out.U32(14);
        out.U32(next);
        out.U16(specs[i].width);
        out.U16(specs[i].height);
        out.Append(bitmap);
    }
    return out.bytes;
}

inline std::string ScratchPath(const std::string& name) {
    return kv::test::ProcessTempFolder().File(name);
}

inline std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = ScratchPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            bytes.push_back(uint8_t(c));
        }
        std::fclose(file);
    }
    return bytes;
}

struct ReadResult {
    ErrorCode error;
    DocumentPtr doc;
};

inline ReadResult ReadBitmapBytes(const std::vector<uint8_t>& bytes,
                                  const std::string& name = "picture.bmp") {
    std::string path = WriteScratchFile(name, bytes);
    GifDocument* doc = nullptr;
    const ErrorCode error = ReadBitmap(path.c_str(), &doc).code;
    std::remove(path.c_str());
    return {error, DocumentPtr(doc)};
}

inline std::vector<const ImageBlock*> Frames(const GifDocument* doc) {
    const auto images = Images(*doc);
    return {images.begin(), images.end()};
}

// Colour of a frame's pixel; y counts from the bottom line.
inline Rgb ColourAt(const GifDocument* doc, const ImageBlock* frame, uint32_t x, uint32_t y) {
    return doc->globalColours[ReadFrame(*frame).At(x, y)];
}

inline bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
}

} // namespace kv

namespace kv {

// Bits of an uncompressed bitmap from one colour index per pixel (bottom row
// first), packed high bits first, rows padded to 4 bytes.
inline std::vector<uint8_t> PackIndices(const std::vector<uint8_t>& indices, uint32_t width,
                                        uint32_t height, int bitsPerPixel) {
    size_t stride = (size_t(bitsPerPixel) * width + 31) / 32 * 4;
    std::vector<uint8_t> bits(stride * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t index = indices[size_t(y) * width + x];
            size_t bit = size_t(x) * bitsPerPixel;
            bits[y * stride + bit / 8] |= uint8_t(index << (8 - bitsPerPixel - bit % 8));
        }
    }
    return bits;
}

inline std::vector<uint8_t> PackTrueColour(const std::vector<Rgb>& colours, uint32_t width,
                                           uint32_t height) {
    size_t stride = (24 * size_t(width) + 31) / 32 * 4;
    std::vector<uint8_t> bits(stride * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const Rgb& c = colours[size_t(y) * width + x];
            uint8_t* p = &bits[y * stride + 3 * size_t(x)];
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    return bits;
}

} // namespace kv
