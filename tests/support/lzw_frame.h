#pragma once
// One image block in a document of its own, the way the LZW coder sees it: a
// buffer, the image rectangle in its descriptor and a colour depth; the
// decoder run over bytes in memory and the encoder over a scratch file.

#include "byte_source.h"
#include "frame_access.h"
#include "gif_document.h"
#include "lzw_decoder.h"
#include "lzw_encoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace kv::test {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline std::vector<uint8_t> FileBytes(std::FILE* file) {
    std::vector<uint8_t> bytes;
    std::rewind(file);
    for (int c; (c = std::getc(file)) != EOF;) {
        bytes.push_back(uint8_t(c));
    }
    return bytes;
}

// A document with one image block of the given buffer size and rectangle.
struct LzwFrame {
    DocumentPtr doc{NewDocument("")};
    ImageBlock* image = nullptr;

    LzwFrame(uint32_t bufferWidth, uint32_t bufferHeight, uint32_t left, uint32_t top,
             uint32_t width, uint32_t height, uint32_t colourBits = 8) {
        image = NewImageBlock();
        InsertBlock(doc.get(), image, nullptr);
        image->bufferWidth = bufferWidth;
        image->bufferHeight = bufferHeight;
        image->pixels = static_cast<uint8_t*>(std::calloc(bufferWidth * bufferHeight + 1, 1));
        image->colourBits = colourBits;
        PutU16(image->descriptor + 1, uint16_t(left));
        PutU16(image->descriptor + 3, uint16_t(top));
        PutU16(image->descriptor + 5, uint16_t(width));
        PutU16(image->descriptor + 7, uint16_t(height));
    }
    std::vector<uint8_t> Pixels() const {
        const FrameReader frame = ReadFrame(*image);
        return {frame.Pixels(), frame.Pixels() + frame.Size()};
    }
};

// Decodes stream into the frame's rectangle; the stream must be read to its
// terminator.
inline ImageDataResult Decode(LzwFrame& frame, const std::vector<uint8_t>& stream) {
    ByteSource source(stream.data(), stream.size());
    ImageDataResult result{};
    EXPECT_EQ(DecodeImage(source, frame.doc.get(), frame.image, &result), 0);
    EXPECT_EQ(source.ReadByte(), -1) << "stream not read to its terminator";
    return result;
}

inline std::vector<uint8_t> Encode(const LzwFrame& frame) {
    FilePtr file(std::tmpfile());
    EXPECT_EQ(EncodeImage(file.get(), frame.image), 0);
    return FileBytes(file.get());
}

// Random indices below 2^colourBits; a new value starts on average every
// runLength pixels, so that runs give long strings.
inline void FillRandom(LzwFrame& frame, uint32_t colourBits, uint32_t seed, int runLength) {
    std::mt19937 random(seed);
    uint32_t size = frame.image->bufferWidth * frame.image->bufferHeight;
    uint8_t value = 0;
    for (uint32_t i = 0; i < size; ++i) {
        if (runLength <= 1 || random() % uint32_t(runLength) == 0) {
            value = uint8_t(random() & ((1u << colourBits) - 1));
        }
        frame.image->pixels[i] = value;
    }
}

} // namespace kv::test
