/*
 * Tests the interlace order, the LZW decoder and the LZW encoder, first apart and then against
 * each other. A small document with one image block carries the pixels, the rectangle and the
 * transparency settings; the encoder turns it into bytes through a temporary file, and the decoder
 * writes such bytes into the block's buffer. Hand-built code streams pin the decoder down without
 * the encoder, so that a mistake shared by both cannot hide in a round trip. Buffers are stored
 * bottom row first, while rectangles count lines from the top.
 */
#include "byte_source.h"
#include "gif_document.h"
#include "interlace.h"
#include "last_error.h"
#include "lzw_decoder.h"
#include "lzw_encoder.h"
#include "lzw_stream.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace kv {
namespace {

using test::LzwStreamBuilder;
using test::ReadLzwCodes;

// A unique_ptr does not call its deleter for a null pointer, so fclose is not reached when opening
// the file failed.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Releases the document through the library's own function. Frame frees nothing itself and keeps
// its image as a bare pointer, so the pointer must not be used once the document is gone.
struct DocumentDeleter {
    void operator()(GifDocument* doc) const { FreeDocument(doc); }
};
using DocumentPtr = std::unique_ptr<GifDocument, DocumentDeleter>;

// Rewinding is required between writing to a stream and reading from it, and it makes the result
// start at the first byte. The character is kept as an int so that a 0xFF byte is not mistaken for
// EOF.
std::vector<uint8_t> FileBytes(std::FILE* file) {
    std::vector<uint8_t> bytes;
    std::rewind(file);
    for (int c; (c = std::getc(file)) != EOF;) {
        bytes.push_back(uint8_t(c));
    }
    return bytes;
}

// A document with one image block of the given buffer size and rectangle.
struct Frame {
    DocumentPtr doc{NewDocument("")};
    ImageBlock* image = nullptr;

    // The buffer size and the rectangle are independent: tests pass rectangles that are smaller
    // than the buffer, empty, or stick out of it. The width and height arguments describe the
    // rectangle, and colourBits the depth of the colour table.
    Frame(uint32_t bufferWidth, uint32_t bufferHeight, uint32_t left, uint32_t top, uint32_t width,
          uint32_t height, uint32_t colourBits = 8) {
        image = NewImageBlock();
        InsertBlock(doc.get(), image, nullptr);
        image->bufferWidth = bufferWidth;
        image->bufferHeight = bufferHeight;
        // The extra byte keeps the request above zero for an empty buffer. The zero fill matters
        // too: tests of short streams expect 0 wherever no pixel was decoded.
        image->pixels = static_cast<uint8_t*>(std::calloc(bufferWidth * bufferHeight + 1, 1));
        image->colourBits = colourBits;
        // Byte 0 of a GIF image descriptor is the block separator, so left, top, width and height
        // sit at offsets 1, 3, 5 and 7.
        PutU16(image->descriptor + 1, uint16_t(left));
        PutU16(image->descriptor + 3, uint16_t(top));
        PutU16(image->descriptor + 5, uint16_t(width));
        PutU16(image->descriptor + 7, uint16_t(height));
    }
    // Copies the whole buffer, not just the rectangle, in storage order: the lowest image line
    // comes first.
    std::vector<uint8_t> Pixels() const {
        return {image->pixels, image->pixels + image->bufferWidth * image->bufferHeight};
    }
};

// Builds the expected order pass by pass from GIF's start lines and steps, independently of
// NextInterlacedLine. Height 5 gives 0, then 4, then 2, then 1 and 3.
std::vector<uint32_t> ReferenceInterlaceOrder(uint32_t height) {
    std::vector<uint32_t> order;
    const uint32_t starts[] = {0, 4, 2, 1};
    const uint32_t steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (uint32_t line = starts[pass]; line < height; line += steps[pass]) {
            order.push_back(line);
        }
    }
    return order;
}

// Small heights leave some passes without a line, and the step function has to skip those: with
// height 2 the order is 0, 1 and the second and third passes are empty.
TEST(InterlaceTest, EveryLineOnceInPassOrder) {
    for (uint32_t height = 1; height <= 20; ++height) {
        SCOPED_TRACE(height);
        std::vector<uint32_t> order;
        uint32_t pass = kFirstInterlacePass;
        // The pass number is carried from step to step by the function itself. A returned line at
        // or beyond the height means that all passes are done.
        for (uint32_t line = 0; line < height; line = NextInterlacedLine(line, height, pass)) {
            order.push_back(line);
            // Stops the test if a wrong step revisits lines, which would otherwise loop without
            // end.
            ASSERT_LE(order.size(), height);
        }
        EXPECT_EQ(order, ReferenceInterlaceOrder(height));
    }
}

// DecodeImage is expected to return 0 even for damaged data; the damage is told by the result's
// end value. The second check demands that the source is used up, so streams passed here must end
// at their terminator or be cut off before it.
ImageDataResult Decode(Frame& frame, const std::vector<uint8_t>& stream) {
    ByteSource source(stream.data(), stream.size());
    ImageDataResult result{};
    EXPECT_EQ(DecodeImage(source, frame.doc.get(), frame.image, &result), 0);
    EXPECT_EQ(source.ReadByte(), -1) << "stream not read to its terminator";
    return result;
}

// With minimum size 2, code 4 clears, 5 ends and 6 is the first free entry. In the first case, 2
// creates entry 6 and 3 creates entry 7; the next free code is then 8, so the end code takes 4
// bits. In the third case, 6 arrives just before it exists and stands for the previous string plus
// its own first pixel: 1, then 1 1.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One line high, so the bottom-up storage does not affect the order of the expected
        // pixels.
        Frame frame(c.width, 1, 0, 0, c.width, 1, c.colourBits);
        const ImageDataResult result = Decode(frame, c.stream);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(frame.Pixels(), c.pixels);
        EXPECT_EQ(result.end, ImageDataEnd::kEndCode);
        EXPECT_FALSE(result.fileEnded);
    }
}

// Damage must not lose the pixels before it, and the source must still be left behind the image
// data. Minimum sizes 1 and 12 lie outside the accepted range; 12 would start with 13-bit codes,
// while GIF codes end at 12 bits.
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
    // The byte 0x0C holds 100 and 001 from the low end, that is clear and pixel 1; the two bits
    // left over are too few for a code. In the bad-code case, 7 arrives while the next free code
    // is 6, so decoding stops after one pixel.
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
        Frame frame(c.width, 1, 0, 0, c.width, 1, 2);
        const ImageDataResult result = Decode(frame, c.stream);
        EXPECT_EQ(frame.Pixels(), c.pixels);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.fileEnded, c.fileEnded);
        // None of these streams decodes a pixel of value 0, so a 0 in the expected list marks a
        // place that was not reached. A new case with a real 0 pixel would break this count.
        const uint64_t given = uint64_t(
            std::count_if(c.pixels.begin(), c.pixels.end(), [](uint8_t p) { return p != 0; }));
        EXPECT_EQ(result.pixelsDecoded, given);
    }

    // The terminator ends the data: what follows is the next block.
    const std::vector<uint8_t> stream = {2, 1, 0x0C, 0, 0x3B};
    // DecodeImage is called directly because the Decode helper insists that nothing follows the
    // terminator, and here the byte after it has to be still unread.
    ByteSource source(stream.data(), stream.size());
    Frame frame(3, 1, 0, 0, 3, 1, 2);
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
    Frame frame(8, 1, 0, 0, 8, 1, 2);
    auto stream =
        LzwStreamBuilder(2).Code(4, 3).Code(6, 3).Code(1, 3).Code(6, 3).Code(1, 3).Bytes();
    // Code 6 first comes out as pixel 2, its low two bits. Code 1 then creates entry 6 with code 6
    // as its prefix, so the second 6 would follow itself for ever. Two pixels are kept and the
    // rest stays 0.
    const ImageDataResult result = Decode(frame, stream);
    EXPECT_EQ(result.end, ImageDataEnd::kBadCode);
    EXPECT_EQ(result.pixelsDecoded, 2u);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(LzwDecoderTest, TransparentPixelsKeepTheComposedFrame) {
    Frame frame(3, 1, 0, 0, 3, 1, 2);
    // 9 cannot come from a 2-bit stream, so a 9 afterwards proves that the pixel was left alone.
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
    // The same buffer is decoded into again: the 9s left by the first run must now be overwritten
    // with 2.
    ASSERT_EQ(Decode(frame, stream).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{2, 1, 2}));
}

// Checks a stream that goes on after entry 4095 without a clear code. A decoder that widened to 13
// bits, or went on adding entries, would misread the last three codes.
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
    // The first zero after the clear code adds no entry; each later one adds one, from 6 to 4095.
    // That makes 1 + 4090 = 4091 zeros. The width grows as soon as the next free code equals its
    // limit, as at 8, 16 and 32, but stays at 12 when 4096 is reached.
    while (nextFree < 4096) {
        builder.Code(0, width);
        ++zeros;
        if (++nextFree == (1u << width) && width < 12) {
            ++width;
        }
    }
    ASSERT_EQ(width, 12u);
    // With the table full, 1 is still a literal, entry 4000 still means two zeros, and 5 still
    // ends the image.
    builder.Code(1, 12).Code(4000, 12).Code(5, 12);
    std::vector<uint8_t> expected(zeros, 0);
    expected.insert(expected.end(), {1, 0, 0});
    Frame frame(uint32_t(expected.size()), 1, 0, 0, uint32_t(expected.size()), 1, 2);
    // Filled with 7 because the expected pixels are mostly 0, which untouched memory would also
    // show.
    std::fill(frame.image->pixels, frame.image->pixels + expected.size(), 7);
    ASSERT_EQ(Decode(frame, builder.Bytes()).end, ImageDataEnd::kEndCode);
    EXPECT_EQ(frame.Pixels(), expected);
}

TEST(LzwDecoderTest, RectangleIsPlacedFromTheTopInABottomUpBuffer) {
    // A 2x2 rectangle at left 1, top 1 of a 4x3 canvas: buffer rows run
    // bottom-up, so image line 1 is buffer row 1 and line 2 is buffer row 0.
    Frame frame(4, 3, 1, 1, 2, 2, 2);
    auto stream = LzwStreamBuilder(2)
                      .Code(4, 3)
                      .Code(1, 3)
                      .Code(2, 3)
                      .Code(3, 3)
                      .Code(1, 4)
                      .Code(5, 4)
                      .Bytes();
    ASSERT_EQ(Decode(frame, stream).end, ImageDataEnd::kEndCode);
    // The stream gives 1 2 for the upper line and 3 1 for the lower one. The lower line is stored
    // first, as 0 3 1 0, followed by 0 1 2 0 and the untouched top line.
    EXPECT_EQ(frame.Pixels(), (std::vector<uint8_t>{0, 3, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0}));
}

// Returns the complete image data as written: the minimum code size, the sub-blocks and the
// terminator.
std::vector<uint8_t> Encode(const Frame& frame) {
    FilePtr file(std::tmpfile());
    EXPECT_EQ(EncodeImage(file.get(), frame.image), 0);
    return FileBytes(file.get());
}

// Codes are packed from the low bit up. For 4 colour bits, 16 + (17 << 5) = 560 = 0x0230, stored
// as 30 02. One colour bit still uses minimum size 2, so clear and end are 4 and 5: 4 + (5 << 3) =
// 0x2C.
TEST(LzwEncoderTest, EmptyRectangleIsClearAndEndCode) {
    struct Case {
        uint32_t colourBits;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {8, {8, 3, 0x00, 0x03, 0x02, 0}}, // 256 and 257 in 9 bits
        {1, {2, 1, 0x2C, 0}},             // 4 and 5 in 3 bits, code size at least 2
        {4, {4, 2, 0x30, 0x02, 0}},       // 16 and 17 in 5 bits
    };
    for (const Case& c : cases) {
        Frame frame(4, 4, 4, 4, 0, 0, c.colourBits);
        EXPECT_EQ(Encode(frame), c.bytes) << c.colourBits;
        // An empty rectangle must also be accepted on the way back, ending at the end code with no
        // pixel to place.
        Frame back(4, 4, 4, 4, 0, 0, c.colourBits);
        EXPECT_EQ(Decode(back, c.bytes).end, ImageDataEnd::kEndCode);
    }
}

// Fills the whole buffer with indices below 2 to the power of colourBits. A run length of 1 draws
// a new value for each pixel; larger ones change it with a chance of one in runLength, so runs
// have roughly that length. The fixed seed gives the same picture each time, as the standard
// defines the output of mt19937.
void FillRandom(Frame& frame, uint32_t colourBits, uint32_t seed, int runLength) {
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

// The cases combine depth, interlacing, run length and rectangles inside a larger canvas. Short
// runs give many short strings and fill the table quickly, while long runs make strings that cross
// line ends.
TEST(LzwCodecTest, EncodeThenDecodeReproducesTheRectangle) {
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
        Frame source(c.canvasWidth, c.canvasHeight, c.left, c.top, c.width, c.height, c.colourBits);
        FillRandom(source, c.colourBits, c.width * 31 + c.height, c.runLength);
        source.image->interlaced = c.interlaced ? 0x40 : 0;
        std::vector<uint8_t> stream = Encode(source);

        Frame target(c.canvasWidth, c.canvasHeight, c.left, c.top, c.width, c.height, c.colourBits);
        // The flag is copied to the target because the encoded bytes do not tell the line order;
        // without it the lines would be put down in sequence.
        target.image->interlaced = source.image->interlaced;
        // The fill makes a write outside the rectangle visible.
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

TEST(LzwCodecTest, LongStringsStopAtTheBufferEdgeAndSkipTheTransparentIndex) {
    // Long runs give strings that cross line ends and the buffer's right
    // edge; the rectangle sticks out of the buffer to the right and below.
    const uint32_t width = 60, height = 20, bufferWidth = 45, bufferHeight = 14, left = 5, top = 2;
    for (int transparent : {-1, 3}) {
        SCOPED_TRACE(transparent);
        // The source holds the full 60 x 20 picture. In the target, 40 columns and 12 lines of it
        // fit; the rest must be decoded, to keep the later pixels in place, but not stored.
        Frame source(width, height, 0, 0, width, height, 2);
        FillRandom(source, 2, 7, 30);
        std::vector<uint8_t> stream = Encode(source);

        Frame target(bufferWidth, bufferHeight, left, top, width, height, 2);
        // 0xEE cannot be a 2-bit index, so it marks pixels that were not written.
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
                    // The pixel is widened to int for the comparison, so -1 matches no index and
                    // stands for no transparency.
                    expected = pixel == transparent ? 0xEE : pixel;
                }
                ASSERT_EQ(target.image->pixels[(bufferHeight - 1 - line) * bufferWidth + column],
                          expected)
                    << "line " << line << " column " << column;
            }
        }
    }
}

// Trying every length up to 700 puts the end code at many positions, including those right at a
// width change, where an encoder one entry behind would write it a bit too narrow.
TEST(LzwCodecTest, EndCodeWidthMatchesTheDecoderAtEveryLength) {
    // The decoder adds a table entry for the last data code as well; whatever
    // the number of codes, the end code must sit at the width it reads.
    for (uint32_t colourBits : {1u, 2u, 3u}) {
        for (uint32_t length = 1; length <= 700; ++length) {
            SCOPED_TRACE(testing::Message() << "bits " << colourBits << " length " << length);
            Frame source(length, 1, 0, 0, length, 1, colourBits);
            FillRandom(source, colourBits, length, 1);
            std::vector<uint8_t> stream = Encode(source);
            std::vector<uint32_t> codes = ReadLzwCodes(stream);
            // One-bit images are coded with minimum size 2, so the end code is 5 for depths 1 and
            // 2, and 9 for depth 3.
            uint32_t minimumSize = colourBits < 2 ? 2 : colourBits;
            ASSERT_FALSE(codes.empty());
            ASSERT_EQ(codes.back(), (1u << minimumSize) + 1);
            Frame target(length, 1, 0, 0, length, 1, colourBits);
            ASSERT_EQ(Decode(target, stream).end, ImageDataEnd::kEndCode);
            ASSERT_EQ(target.Pixels(), source.Pixels());
        }
    }
}

// Random 8-bit pixels rarely repeat, so 6000 of them give enough codes to fill the table once.
TEST(LzwEncoderTest, ResetsTheTableAfterCode4094) {
    Frame source(6000, 1, 0, 0, 6000, 1, 8);
    FillRandom(source, 8, 7, 1);
    std::vector<uint32_t> codes = ReadLzwCodes(Encode(source));
    // Codes: clear, then one data code per assigned entry from 258 on; the
    // one that assigns 4094 is followed by a lone pixel and a clear code.
    const size_t assigning4094 = 4094 - 257;
    // Guards the two lookups below. Entries 258 to 4094 take 3837 codes, at positions 1 to 3837;
    // the lone pixel is at 3838 and the clear code at 3839.
    ASSERT_GT(codes.size(), assigning4094 + 2);
    EXPECT_EQ(codes[0], 256u);
    for (size_t i = 1; i <= assigning4094; ++i) {
        ASSERT_NE(codes[i], 256u) << i;
    }
    // A value below 256 is a plain pixel, not a table string.
    EXPECT_LT(codes[assigning4094 + 1], 256u);
    EXPECT_EQ(codes[assigning4094 + 2], 256u);
}

TEST(LzwEncoderTest, WriteFailureIsReported) {
    Frame source(50, 50, 0, 0, 50, 50, 8);
    FillRandom(source, 8, 1, 1);
    // Opened for reading, the stream refuses writes, which makes the encoder fail without needing
    // a full disk.
    FilePtr readOnly(std::fopen("/dev/null", "rb"));
    ASSERT_NE(readOnly, nullptr);
    // Cleared first, so that the error seen below must have been set by this call.
    LastError = 0;
    EXPECT_EQ(EncodeImage(readOnly.get(), source.image), kErrWrite);
    EXPECT_EQ(LastError, kErrWrite);
}

} // namespace
} // namespace kv
