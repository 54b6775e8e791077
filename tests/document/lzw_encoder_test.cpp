/*
 * Checks the LZW image data encoder against exact bytes, against single codes and against the
 * decoder. A test builds an LzwFrame, encodes its rectangle to a byte stream, and then either
 * decodes that stream into a second frame of the same geometry or splits it into codes with
 * ReadLzwCodes. Decoding must stop at the end code, not merely give the right pixels, because a
 * misplaced end code can leave the pixels intact. The last test skips the decoder and looks only
 * at the error code for a failed write.
 */
#include "lzw_encoder.h"
#include "lzw_frame.h"
#include "lzw_stream.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::Decode;
using test::Encode;
using test::FilePtr;
using test::FillRandom;
using test::LzwFrame;
using test::ReadLzwCodes;

TEST(LzwEncoderTest, EmptyRectangleIsClearAndEndCode) {
    struct Case {
        uint32_t colourBits;
        std::vector<uint8_t> bytes;
    };
    // Each stream is the code size, a sub-block length, the packed codes and an empty sub-block.
    // Codes fill bytes from the low bit up: at 1 bit per pixel, 4 + (5 << 3) = 44 = 0x2C, which
    // fits one byte.
    const Case cases[] = {
        {8, {8, 3, 0x00, 0x03, 0x02, 0}}, // 256 and 257 in 9 bits
        {1, {2, 1, 0x2C, 0}},             // 4 and 5 in 3 bits, code size at least 2
        {4, {4, 2, 0x30, 0x02, 0}},       // 16 and 17 in 5 bits
    };
    for (const Case& c : cases) {
        LzwFrame frame(4, 4, 4, 4, 0, 0, c.colourBits);
        EXPECT_EQ(Encode(frame), c.bytes) << c.colourBits;
        LzwFrame back(4, 4, 4, 4, 0, 0, c.colourBits);
        EXPECT_EQ(Decode(back, c.bytes).end, ImageDataEnd::kEndCode);
    }
}

TEST(LzwEncoderTest, EncodeThenDecodeReproducesTheRectangle) {
    struct Case {
        uint32_t canvasWidth, canvasHeight, left, top, width, height, colourBits;
        bool interlaced;
        int runLength;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1, 1, 1, false, 1},          {7, 5, 0, 0, 7, 5, 1, true, 1},
        {16, 16, 3, 2, 9, 11, 2, false, 1},       {16, 16, 3, 2, 9, 11, 3, true, 3},
        {40, 30, 1, 1, 37, 28, 4, false, 5},      {64, 64, 0, 0, 64, 64, 5, true, 2},
        {100, 80, 10, 5, 80, 70, 6, false, 1},    {100, 80, 0, 0, 100, 80, 7, true, 8},
        {300, 200, 0, 0, 300, 200, 8, false, 1},  {300, 200, 7, 9, 290, 191, 8, true, 4},
        {500, 400, 0, 0, 500, 400, 8, false, 40}, {2000, 1, 0, 0, 2000, 1, 8, false, 1},
        {1, 3000, 0, 0, 1, 3000, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " bits " << c.colourBits
                                        << (c.interlaced ? " interlaced" : ""));
        LzwFrame source(c.canvasWidth, c.canvasHeight, c.left, c.top, c.width, c.height,
                        c.colourBits);
        FillRandom(source, c.colourBits, c.width * 31 + c.height, c.runLength);
        // The flag is not part of the encoded stream, so the target frame below has to be given
        // the same value or its lines would land in a different order.
        source.image->interlaced = c.interlaced ? 0x40 : 0;
        std::vector<uint8_t> stream = Encode(source);

        LzwFrame target(c.canvasWidth, c.canvasHeight, c.left, c.top, c.width, c.height,
                        c.colourBits);
        target.image->interlaced = source.image->interlaced;
        // A fixed filler makes a write outside the rectangle show up, since those pixels must
        // still hold 0xEE after decoding.
        std::fill(target.image->pixels, target.image->pixels + c.canvasWidth * c.canvasHeight,
                  0xEE);
        ASSERT_EQ(Decode(target, stream).end, ImageDataEnd::kEndCode);
        for (uint32_t row = 0; row < c.canvasHeight; ++row) {
            for (uint32_t col = 0; col < c.canvasWidth; ++col) {
                uint32_t line = c.canvasHeight - 1 - row;
                bool inside = col >= c.left && col < c.left + c.width && line >= c.top &&
                              line < c.top + c.height;
                uint8_t expected = inside ? source.image->pixels[row * c.canvasWidth + col] : 0xEE;
                ASSERT_EQ(target.image->pixels[row * c.canvasWidth + col], expected)
                    << "row " << row << " column " << col;
            }
        }
    }
}

TEST(LzwEncoderTest, EndCodeWidthMatchesTheDecoderAtEveryLength) {
    // The decoder adds a table entry for the last data code as well; whatever
    // the number of codes, the end code must sit at the width it reads.
    for (uint32_t colourBits : {1u, 2u, 3u}) {
        // One row of pixels gives at most one data code per pixel, so the table never fills here
        // and only the growth of the code width is exercised.
        for (uint32_t length = 1; length <= 700; ++length) {
            SCOPED_TRACE(testing::Message() << "bits " << colourBits << " length " << length);
            LzwFrame source(length, 1, 0, 0, length, 1, colourBits);
            FillRandom(source, colourBits, length, 1);
            std::vector<uint8_t> stream = Encode(source);
            std::vector<uint32_t> codes = ReadLzwCodes(stream);
            // One-bit images still use code size 2, so their clear code is 4 and their end code 5;
            // with 3 bits the end code is 9.
            uint32_t minimumSize = colourBits < 2 ? 2 : colourBits;
            ASSERT_FALSE(codes.empty());
            ASSERT_EQ(codes.back(), (1u << minimumSize) + 1);
            LzwFrame target(length, 1, 0, 0, length, 1, colourBits);
            ASSERT_EQ(Decode(target, stream).end, ImageDataEnd::kEndCode);
            ASSERT_EQ(target.Pixels(), source.Pixels());
        }
    }
}

TEST(LzwEncoderTest, ResetsTheTableAfterCode4094) {
    LzwFrame source(6000, 1, 0, 0, 6000, 1, 8);
    FillRandom(source, 8, 7, 1);
    std::vector<uint32_t> codes = ReadLzwCodes(Encode(source));
    // Codes: clear, then one data code per assigned entry from 258 on; the
    // one that assigns 4094 is followed by a lone pixel and a clear code.
    const size_t assigning4094 = 4094 - 257;
    ASSERT_GT(codes.size(), assigning4094 + 2);
    EXPECT_EQ(codes[0], 256u);
    for (size_t i = 1; i <= assigning4094; ++i) {
        ASSERT_NE(codes[i], 256u) << i;
    }
    EXPECT_LT(codes[assigning4094 + 1], 256u);
    EXPECT_EQ(codes[assigning4094 + 2], 256u);
}

TEST(LzwEncoderTest, WriteFailureIsReported) {
    LzwFrame source(50, 50, 0, 0, 50, 50, 8);
    FillRandom(source, 8, 1, 1);
    // A stream opened only for reading refuses writes, which gives a failure without needing a
    // full disk.
    FilePtr readOnly(std::fopen("/dev/null", "rb"));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(EncodeImage(readOnly.get(), source.image), kErrWrite);
}

} // namespace
} // namespace kv
