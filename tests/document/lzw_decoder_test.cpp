/*
 * Feeds the LZW decoder with streams written code by code and checks the pixels it leaves in the
 * buffer, the reason it gives for stopping and how far it has read. Sound streams come first, then
 * damaged ones, then the special rules: self-referring entries, transparency, a full table, and
 * placement in a buffer whose rows run bottom-up. The last test takes its stream from the encoder,
 * because it needs long strings that would be tedious to build by hand.
 */
#include "byte_source.h"
#include "lzw_decoder.h"
#include "lzw_frame.h"
#include "lzw_stream.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::Decode;
using test::Encode;
using test::FillRandom;
using test::LzwFrame;
using test::LzwStreamBuilder;

// The minimum size fixes the special codes: size 4 makes 16 clear, 17 end and 18 the first free
// entry. In the second case the codes 3 and 3 create entry 18 as 3 3, so the following 18 gives
// the last two of four pixels. The code size may be smaller than the colour depth, here 4 against
// 8. With size 11 the free codes start at 2050, which already needs 12 bits.
TEST(LzwDecoderTest, HandBuiltStreams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        uint32_t width;
        uint32_t colourBits;
        std::vector<uint8_t> pixels;
    };
    // Table entries grow the code width when the next free code reaches the
    // limit: with minimum size 2 the codes are 3 bits until entry 7 exists.
    const Case cases[] = {
        {"clear then literals",
         LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(2, 3).Code(3, 3).Code(5, 4).Bytes(),
         3,
         2,
         {1, 2, 3}},
        {"small code size under a 256-colour table",
         LzwStreamBuilder(4).Code(16, 5).Code(3, 5).Code(3, 5).Code(18, 5).Code(17, 5).Bytes(),
         4,
         8,
         {3, 3, 3, 3}},
        {"code equal to the next free code",
         LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(6, 3).Code(5, 3).Bytes(),
         3,
         2,
         {1, 1, 1}},
        {"no leading clear code",
         LzwStreamBuilder(2).Code(2, 3).Code(1, 3).Code(5, 3).Bytes(),
         2,
         2,
         {2, 1}},
        {"minimum code size 9",
         LzwStreamBuilder(9).Code(512, 10).Code(5, 10).Code(513, 10).Bytes(),
         1,
         8,
         {5}},
        {"minimum code size 10",
         LzwStreamBuilder(10).Code(1024, 11).Code(5, 11).Code(1026, 11).Code(1025, 11).Bytes(),
         3,
         8,
         {5, 5, 5}},
        {"minimum code size 11: twelve-bit codes from the start",
         LzwStreamBuilder(11)
             .Code(2048, 12)
             .Code(7, 12)
             .Code(9, 12)
             .Code(2050, 12)
             .Code(2049, 12)
             .Bytes(),
         4,
         8,
         {7, 9, 7, 9}},
        {"consecutive clear codes",
         LzwStreamBuilder(2).Code(4, 3).Code(4, 3).Code(3, 3).Code(5, 3).Bytes(),
         1,
         2,
         {3}},
        {"early end code keeps the rest",
         LzwStreamBuilder(2).Code(4, 3).Code(3, 3).Code(5, 3).Bytes(),
         3,
         2,
         {3, 0, 0}},
        {"clear before the end code of a complete image",
         LzwStreamBuilder(2).Code(4, 3).Code(3, 3).Code(4, 3).Code(5, 3).Bytes(),
         1,
         2,
         {3}},
        {"one-byte sub-blocks",
         LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(2, 3).Code(3, 3).Code(5, 4).Bytes(1),
         3,
         2,
         {1, 2, 3}},
        {"sub-blocks after the end code are passed over",
         {2, 2, 0x5C, 0x01, 3, 9, 9, 9, 0},
         1,
         2,
         {3}},
    };
    // The last stream is written as raw bytes: 0x5C 0x01 read from the low bit gives 4, 3 and 5,
    // that is clear, pixel 3 and end. The three 9s form a further sub-block, which has to be
    // passed over up to the terminator.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LzwFrame frame(c.width, 1, 0, 0, c.width, 1, c.colourBits);
        const ImageDataResult result = Decode(frame, c.stream);
        EXPECT_EQ(frame.Pixels(), c.pixels);
        EXPECT_EQ(result.end, ImageDataEnd::kEndCode);
        EXPECT_FALSE(result.fileEnded);
    }
}

// Each case states what survives and why decoding stopped. The end reason and fileEnded are
// separate: a stream with a proper end code but no terminator reports kEndCode and also that the
// file ended.
TEST(LzwDecoderTest, DamagedDataGivesThePixelsItHoldsAndIsReadToItsEnd) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        uint32_t width;
        std::vector<uint8_t> pixels;
        ImageDataEnd end;
        bool fileEnded;
    };
    // Four pixels filling two bytes exactly: no spare bits that could be
    // taken for one more code.
    const auto fourPixels =
        LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(2, 3).Code(3, 3).Code(1, 4);
    // The same four-pixel stream serves twice: for a 4-pixel image the terminator follows a
    // complete picture, for a 6-pixel one the last two places stay 0. Both report kTerminator, so
    // a caller needs the pixel count to tell them apart.
    const Case cases[] = {
        {"terminator after the last pixel",
         fourPixels.Bytes(),
         4,
         {1, 2, 3, 1},
         ImageDataEnd::kTerminator,
         false},
        {"terminator before the last pixel",
         fourPixels.Bytes(),
         6,
         {1, 2, 3, 1, 0, 0},
         ImageDataEnd::kTerminator,
         false},
        {"codes after the last pixel",
         LzwStreamBuilder(2).Code(4, 3).Code(3, 3).Code(1, 3).Code(2, 3).Code(5, 3).Bytes(1),
         1,
         {3},
         ImageDataEnd::kExtraCodes,
         false},
        {"code beyond the next free code",
         LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(7, 3).Code(1, 3).Code(5, 3).Bytes(1),
         4,
         {1, 0, 0, 0},
         ImageDataEnd::kBadCode,
         false},
        {"minimum code size 1",
         LzwStreamBuilder(1).Code(2, 2).Code(3, 2).Bytes(),
         1,
         {0},
         ImageDataEnd::kBadCodeSize,
         false},
        {"minimum code size 12",
         LzwStreamBuilder(12).Code(4096, 13).Code(3, 13).Bytes(),
         1,
         {0},
         ImageDataEnd::kBadCodeSize,
         false},
        {"no data at all", {}, 1, {0}, ImageDataEnd::kFileEnd, true},
        {"ends after the code size", {2}, 1, {0}, ImageDataEnd::kFileEnd, true},
        {"ends inside a sub-block", {2, 5, 0x0C}, 2, {1, 0}, ImageDataEnd::kFileEnd, true},
        {"ends after the last pixel", {2, 1, 0x0C}, 1, {1}, ImageDataEnd::kFileEnd, true},
        {"end code without the terminator",
         {2, 2, 0x5C, 0x01},
         1,
         {3},
         ImageDataEnd::kEndCode,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LzwFrame frame(c.width, 1, 0, 0, c.width, 1, 2);
        const ImageDataResult result = Decode(frame, c.stream);
        EXPECT_EQ(frame.Pixels(), c.pixels);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.fileEnded, c.fileEnded);
        // Expected zeros stand for places that were not decoded, which holds because no stream
        // here contains a 0 pixel.
        const uint64_t given = uint64_t(
            std::count_if(c.pixels.begin(), c.pixels.end(), [](uint8_t p) { return p != 0; }));
        EXPECT_EQ(result.pixelsDecoded, given);
    }

    // The terminator ends the data: what follows is the next block.
    const std::vector<uint8_t> stream = {2, 1, 0x0C, 0, 0x3B};
    ByteSource source(stream.data(), stream.size());
    LzwFrame frame(3, 1, 0, 0, 3, 1, 2);
    ImageDataResult result{};
    ASSERT_EQ(DecodeImage(source, frame.doc.get(), frame.image, &result), 0);
    EXPECT_EQ(result.end, ImageDataEnd::kTerminator);
    EXPECT_EQ(result.pixelsDecoded, 1u);
    EXPECT_EQ(source.ReadByte(), 0x3B);
}

TEST(LzwDecoderTest, EntriesThatLeadRoundInACircleEndTheImage) {
    // The first code after a clear code may be the next free code (taken as
    // a literal); the entry made after it then points at itself, and using
    // it must end the image rather than run away.
    LzwFrame frame(8, 1, 0, 0, 8, 1, 2);
    auto stream =
        LzwStreamBuilder(2).Code(4, 3).Code(6, 3).Code(1, 3).Code(6, 3).Code(1, 3).Bytes();
    // After clear, 6 is taken as a literal and shows as 2; 1 then creates entry 6, whose prefix is
    // code 6 itself. The next 6 has no finite string, so the image ends with two pixels.
    const ImageDataResult result = Decode(frame, stream);
    EXPECT_EQ(result.end, ImageDataEnd::kBadCode);
    EXPECT_EQ(result.pixelsDecoded, 2u);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(LzwDecoderTest, TransparentPixelsKeepTheComposedFrame) {
    LzwFrame frame(3, 1, 0, 0, 3, 1, 2);
    // The buffer plays the part of an earlier frame. 9 lies beyond the stream's 2-bit indices, so
    // it can be told from a decoded pixel.
    std::fill(frame.image->pixels, frame.image->pixels + 3, 9);
    frame.image->hasControl = 1;
    frame.image->control[kControlFlags] = 1;
    frame.image->control[kControlTransparentIndex] = 2;
    auto stream =
        LzwStreamBuilder(2).Code(4, 3).Code(2, 3).Code(1, 3).Code(2, 3).Code(5, 4).Bytes();
    ASSERT_EQ(Decode(frame, stream).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{9, 1, 9}));

    // Without the transparency bit index 2 is an ordinary colour.
    frame.image->control[kControlFlags] = 0;
    ASSERT_EQ(Decode(frame, stream).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{2, 1, 2}));
}

TEST(LzwDecoderTest, FullTableKeepsTwelveBitCodes) {
    // Literal zeros fill the table (every entry is "0 0"); afterwards codes
    // stay 12 bits wide and no entry is added until a clear code.
    LzwStreamBuilder builder(2);
    builder.Code(4, 3);
    uint32_t width = 3;
    uint32_t nextFree = 6;
    uint32_t zeros = 0;
    builder.Code(0, width);
    ++zeros;
    // Mirrors the decoder's bookkeeping, so that codes are written at the width it expects: 3 bits
    // until the next free code is 8, then 4 until 16, and so on. The loop ends at 4096 with 4091
    // zeros written, counting the one before it.
    while (nextFree < 4096) {
        builder.Code(0, width);
        ++zeros;
        if (++nextFree == (1u << width) && width < 12) {
            ++width;
        }
    }
    ASSERT_EQ(width, 12u);
    // 4000 lies in the filled part of the table and gives two zeros; had the width grown to 13,
    // these three codes would be read wrongly.
    builder.Code(1, 12).Code(4000, 12).Code(5, 12);
    std::vector<uint8_t> expected(zeros, 0);
    expected.insert(expected.end(), {1, 0, 0});
    LzwFrame frame(uint32_t(expected.size()), 1, 0, 0, uint32_t(expected.size()), 1, 2);
    // A fill other than 0 shows that the zeros really were written.
    std::fill(frame.image->pixels, frame.image->pixels + expected.size(), 7);
    ASSERT_EQ(Decode(frame, builder.Bytes()).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), expected);
}

TEST(LzwDecoderTest, RectangleIsPlacedFromTheTopInABottomUpBuffer) {
    // A 2x2 rectangle at left 1, top 1 of a 4x3 canvas: buffer rows run
    // bottom-up, so image line 1 is buffer row 1 and line 2 is buffer row 0.
    LzwFrame frame(4, 3, 1, 1, 2, 2, 2);
    // The pixels in image order are 1 2 above 3 1. The third data code fills entry 7, so the
    // fourth pixel and the end code take 4 bits.
    auto stream = LzwStreamBuilder(2)
                      .Code(4, 3)
                      .Code(1, 3)
                      .Code(2, 3)
                      .Code(3, 3)
                      .Code(1, 4)
                      .Code(5, 4)
                      .Bytes();
    ASSERT_EQ(Decode(frame, stream).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{0, 3, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0}));
}

TEST(LzwDecoderTest, LongStringsStopAtTheBufferEdgeAndSkipTheTransparentIndex) {
    // Long runs give strings that cross line ends and the buffer's right
    // edge; the rectangle sticks out of the buffer to the right and below.
    const uint32_t width = 60, height = 20, bufferWidth = 45, bufferHeight = 14, left = 5, top = 2;
    for (int transparent : {-1, 3}) {
        SCOPED_TRACE(transparent);
        // The picture is encoded from a buffer of its own size, then decoded into one that shows
        // just its upper left 40 x 12 pixels. Clipped pixels still count as decoded, or the later
        // lines would shift.
        LzwFrame source(width, height, 0, 0, width, height, 2);
        FillRandom(source, 2, 7, 30);
        std::vector<uint8_t> stream = Encode(source);

        LzwFrame target(bufferWidth, bufferHeight, left, top, width, height, 2);
        // 0xEE is no 2-bit index, so it means that the decoder did not touch the pixel.
        std::fill(target.image->pixels, target.image->pixels + bufferWidth * bufferHeight, 0xEE);
        if (transparent >= 0) {
            target.image->hasControl = 1;
            target.image->control[kControlFlags] = 1;
            target.image->control[kControlTransparentIndex] = uint8_t(transparent);
        }
        ASSERT_EQ(Decode(target, stream).end, ImageDataEnd::kEndCode);
        for (uint32_t line = 0; line < bufferHeight; ++line) {
            for (uint32_t column = 0; column < bufferWidth; ++column) {
                uint8_t expected = 0xEE;
                if (line >= top && column >= left) {
                    const uint8_t pixel =
                        source.image->pixels[(height - 1 - (line - top)) * width + (column - left)];
                    // For the run without transparency the value is -1, which equals no pixel, so
                    // each visible pixel is expected as decoded.
                    expected = pixel == transparent ? 0xEE : pixel;
                }
                ASSERT_EQ(target.image->pixels[(bufferHeight - 1 - line) * bufferWidth + column],
                          expected)
                    << "line " << line << " column " << column;
            }
        }
    }
}

} // namespace
} // namespace kv
