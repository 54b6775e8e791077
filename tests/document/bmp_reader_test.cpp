// Reading bitmap files built in the test: every header kind and depth, the
// colour table sizes, RLE coding, bitmap arrays and the error codes.

#include "bmp_reader.h"
#include "bmp_test_files.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Green falls by one per entry, so all 256 colours differ, while red and blue wrap around: entry
// 40 is (27, 215, 8). A wrong index or swapped channels therefore shows up as a wrong colour.
Rgb TableColour(int i) {
    return Rgb{uint8_t(7 * i + 3), uint8_t(255 - i), uint8_t(13 * i)};
}

std::vector<Rgb> Table(int count) {
    std::vector<Rgb> table;
    for (int i = 0; i < count; ++i) {
        table.push_back(TableColour(i));
    }
    return table;
}

// Checks every pixel of the bitmap, which sits at the bottom-left of the
// frame, against the expected colours (bottom row first).
void ExpectColours(const GifDocument* doc, const ImageBlock* frame, uint32_t width, uint32_t height,
                   const std::vector<Rgb>& expected) {
    // The expected list is stepped by the bitmap's own width, not the frame's, because in an array
    // the frame can be larger than the picture. A mismatch leaves only this helper; the calling
    // test goes on.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            ASSERT_EQ(ColourAt(doc, frame, x, y), expected[y * width + x])
                << "pixel " << x << "," << y;
        }
    }
}

struct DepthCase {
    uint32_t headerSize;
    uint16_t bitsPerPixel;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << "header " << c.headerSize << ", " << c.bitsPerPixel << " bits";
}

class HeaderAndDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(HeaderAndDepthTest, EveryPixelHasItsColour) {
    const DepthCase c = GetParam();
    // Rows are padded to four bytes, and a width of 10 needs padding at every depth: 2, 5, 10 and
    // 30 bytes become 4, 8, 12 and 32.
    const uint32_t width = 10, height = 3; // 10 pixels: a partly used last byte at 1 bit
    BitmapSpec spec;
    spec.headerSize = c.headerSize;
    spec.width = width;
    spec.height = height;
    spec.bitsPerPixel = c.bitsPerPixel;
    std::vector<Rgb> expected;
    // True colour has no table, so the pixels carry the colours themselves. The 30 pixels have 30
    // different colours, few enough for one 256-entry table, which is why an exact match can be
    // asked for.
    if (c.bitsPerPixel == 24) {
        for (uint32_t k = 0; k < width * height; ++k) {
            expected.push_back(TableColour(int(k) * 5 + 1));
        }
        spec.bits = PackTrueColour(expected, width, height);
    } else {
        const int tableSize = 1 << c.bitsPerPixel;
        spec.colours = Table(tableSize);
        std::vector<uint8_t> indices;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                // The pattern differs from row to row, so shifted or swapped rows are noticed. At
                // 8 bits it never wraps, its largest index being 38; at 4 bits pixel (5, 0) is the
                // first to wrap, 16 becoming 0.
                indices.push_back(uint8_t((3 * x + 5 * y + 1) % tableSize));
                expected.push_back(spec.colours[indices.back()]);
            }
        }
        spec.bits = PackIndices(indices, width, height, c.bitsPerPixel);
    }
    ReadResult result = ReadBitmapBytes(BuildBitmap(spec));
    ASSERT_EQ(result.error, kErrNone);
    auto frames = Frames(result.doc.get());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(result.doc->canvasWidth, width);
    EXPECT_EQ(result.doc->canvasHeight, height);
    EXPECT_EQ(frames[0]->localColours, nullptr) << "colours brought onto the global table";
    ExpectColours(result.doc.get(), frames[0], width, height, expected);
}

std::vector<DepthCase> AllHeadersAndDepths() {
    std::vector<DepthCase> cases;
    // Six header sizes with four depths make 24 tests. The 12-byte header is the odd one out, as
    // its colour entries take three bytes instead of four.
    for (uint32_t header : {12u, 16u, 40u, 42u, 46u, 64u}) {
        for (uint16_t bits : {1, 4, 8, 24}) {
            cases.push_back({header, bits});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bmp, HeaderAndDepthTest, ::testing::ValuesIn(AllHeadersAndDepths()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // text from PrintTo cannot serve here. The first name is
                             // header12_bpp1.
                             return "header" + std::to_string(info.param.headerSize) + "_bpp" +
                                    std::to_string(info.param.bitsPerPixel);
                         });

// With a bits offset of 0 the bits follow the colour table at once, so the
// pixels come out right only if exactly the right number of entries was read.
TEST(BmpColourTableTest, EntryCountFollowsHeaderKindAndColoursUsed) {
    // The last field is the number of entries written to the file, which is also the number the
    // reader has to work out from the other three.
    struct Case {
        uint32_t headerSize;
        uint16_t bitsPerPixel;
        uint32_t coloursUsed;
        int tableEntries;
    } cases[] = {
        {40, 8, 0, 256},   // 0 means all
        {40, 8, 300, 256}, // more than the depth allows
        {40, 8, 20, 20},   {40, 4, 3, 3},
        {12, 4, 0, 16}, // OS/2 1.x: always 2^bits entries of 3 bytes
        {16, 1, 0, 2},  // no colours-used field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("header " + std::to_string(c.headerSize) + " used " +
                     std::to_string(c.coloursUsed));
        BitmapSpec spec;
        spec.headerSize = c.headerSize;
        spec.width = 4;
        spec.height = 2;
        spec.bitsPerPixel = c.bitsPerPixel;
        spec.coloursUsed = c.coloursUsed;
        spec.colours = Table(c.tableEntries);
        // If the reader took 256 entries where the file has 20, it would swallow 236 entries of
        // four bytes, 944 in all, and run past the pixels.
        spec.zeroBitsOffset = true;
        std::vector<uint8_t> indices;
        std::vector<Rgb> expected;
        for (int k = 0; k < 8; ++k) {
            // The index is kept within the entries really written, or the lookup in the next line
            // would leave the table. With 20 entries the last pixel gives 22 % 20 = 2.
            indices.push_back(uint8_t((k * 3 + 1) % std::min(c.tableEntries, 1 << c.bitsPerPixel)));
            expected.push_back(spec.colours[indices.back()]);
        }
        spec.bits = PackIndices(indices, 4, 2, c.bitsPerPixel);
        ReadResult result = ReadBitmapBytes(BuildBitmap(spec));
        ASSERT_EQ(result.error, 0);
        ExpectColours(result.doc.get(), Frames(result.doc.get())[0], 4, 2, expected);
    }
}

TEST(BmpFormatErrorTest, UnsupportedFilesAreRefusedWith200) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(BitmapSpec&);
    } cases[] = {
        {"16 bits", [](BitmapSpec& s) { s.bitsPerPixel = 16; }},
        {"32 bits", [](BitmapSpec& s) { s.bitsPerPixel = 32; }},
        {"2 bits", [](BitmapSpec& s) { s.bitsPerPixel = 2; }},
        {"2 planes", [](BitmapSpec& s) { s.planes = 2; }},
        {"header 50", [](BitmapSpec& s) { s.headerSize = 50; }},
        {"header 8", [](BitmapSpec& s) { s.headerSize = 8; }},
        {"header 108", [](BitmapSpec& s) { s.headerSize = 108; }},
        {"header 124", [](BitmapSpec& s) { s.headerSize = 124; }},
        {"width 0", [](BitmapSpec& s) { s.width = 0; }},
        {"height 0", [](BitmapSpec& s) { s.height = 0; }},
        {"top-down", [](BitmapSpec& s) { s.height = uint32_t(-2); }},
        {"width beyond 16 bits", [](BitmapSpec& s) { s.width = 65537; }},
        {"compression 3", [](BitmapSpec& s) { s.compression = 3; }},
    };
    // Each case starts from a readable 2 by 2 picture and spoils one field, so the error can come
    // from that field alone. The 64 bytes of pixels cover 2 by 2 even at 32 bits, which takes 16.
    // Width 65537 would need far more, so it must be refused for its size and not reported as a
    // short file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapSpec spec;
        spec.width = 2;
        spec.height = 2;
        spec.colours = Table(256);
        spec.bits.assign(64, 1);
        // Runs after the ordinary values are set; any earlier and the width and height cases would
        // be overwritten.
        c.change(spec);
        ReadResult result = ReadBitmapBytes(BuildBitmap(spec));
        EXPECT_EQ(result.error, kErrBitmapFormat);
        EXPECT_NE(result.doc, nullptr) << "the partial document goes to the caller";
    }
    std::vector<uint8_t> notBitmap = BuildBitmap(BitmapSpec{});
    notBitmap[0] = 'X';
    EXPECT_EQ(ReadBitmapBytes(notBitmap).error, kErrBitmapFormat);
}

TEST(BmpReadErrorTest, FileEndingEarlyGives2) {
    BitmapSpec plain;
    plain.width = 5;
    plain.height = 4;
    plain.colours = Table(256);
    plain.bits = PackIndices(std::vector<uint8_t>(20, 9), 5, 4, 8);
    // The table alone takes 1024 bytes, so a length of 200 still ends inside it. Rows of 5 pixels
    // are padded to 8 bytes, so the longest cut loses just one padding byte, and even that must
    // count as a read error.
    const std::vector<uint8_t> whole = BuildBitmap(plain);
    // Inside the type, the file header, the information header, the colour
    // table and the bits.
    for (size_t length : {size_t(1), size_t(9), size_t(30), size_t(200), whole.size() - 1}) {
        SCOPED_TRACE(length);
        ReadResult result =
            ReadBitmapBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
        EXPECT_EQ(result.error, kErrRead);
    }

    // The same picture is now declared run-coded, and each stream stops where the decoder still
    // needs bytes: before the closing 0 1, after two of five announced literals, and after one of
    // the two delta bytes.
    BitmapSpec rle = plain;
    rle.compression = 1;
    rle.bits = {4, 9, 0, 0, 4, 9}; // no end-of-bitmap escape
    EXPECT_EQ(ReadBitmapBytes(BuildBitmap(rle)).error, kErrRead);
    rle.bits = {0, 5, 1, 2}; // literal group cut short
    EXPECT_EQ(ReadBitmapBytes(BuildBitmap(rle)).error, kErrRead);
    rle.bits = {0, 2, 1}; // delta cut short
    EXPECT_EQ(ReadBitmapBytes(BuildBitmap(rle)).error, kErrRead);
}

TEST(BmpReadErrorTest, MissingFileGives5AndStillADocument) {
    GifDocument* doc = nullptr;
    const FileResult result = ReadBitmap("/nonexistent/folder/picture.bmp", &doc);
    // Takes ownership before the first check, so the document is released even when an assertion
    // leaves the test early.
    const DocumentPtr owned(doc);
    EXPECT_EQ(result.code, kErrOpen);
    EXPECT_EQ(result.fileName, "/nonexistent/folder/picture.bmp");
    ASSERT_NE(doc, nullptr);
}

// The stream is made of byte pairs. A count above 0 repeats the second byte, which at 4 bits holds
// two alternating pixels. After a 0, the values 0 and 1 end the line and the bitmap, 2 moves right
// and up by the next two bytes, and 3 or more announces that many literal pixels, padded to an
// even number of bytes. Pixels that are skipped keep index 0.
struct RleCase {
    const char* name;
    uint16_t bitsPerPixel;
    uint32_t width;
    uint32_t height;
    std::vector<uint8_t> stream;
    std::vector<uint8_t> expected; // colour indices, bottom row first
};

// Test lists show the case name rather than the struct's bytes.
void PrintTo(const RleCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpRleTest : public ::testing::TestWithParam<RleCase> {};

TEST_P(BmpRleTest, DecodesToTheExpectedIndices) {
    const RleCase& c = GetParam();
    BitmapSpec spec;
    spec.width = c.width;
    spec.height = c.height;
    spec.bitsPerPixel = c.bitsPerPixel;
    // Compression 1 is the 8-bit run coding and 2 the 4-bit one; each goes only with its own
    // depth.
    spec.compression = c.bitsPerPixel == 8 ? 1 : 2;
    spec.colours = Table(1 << c.bitsPerPixel);
    spec.bits = c.stream;
    ReadResult result = ReadBitmapBytes(BuildBitmap(spec));
    ASSERT_EQ(result.error, 0);
    std::vector<Rgb> expected;
    // Indices are turned into colours before comparing, so the test does not depend on how the
    // reader numbers its own table.
    for (uint8_t index : c.expected) {
        expected.push_back(spec.colours[index]);
    }
    ExpectColours(result.doc.get(), Frames(result.doc.get())[0], c.width, c.height, expected);
}

// In Rle8Delta the 9 leaves the position at column 1 of row 0, the delta moves it to column 2 of
// row 1, and the 8 lands at 1 * 4 + 2 = 6. A run does not stop at the end of a row: 255 sevens
// fill both rows of four and the rest is dropped. A run also starts with its high nibble whatever
// the column, so 0xAB from column 1 gives A, B, A, B, A. After a delta beyond the buffer, later
// runs are read but write nothing.
INSTANTIATE_TEST_SUITE_P(
    Bmp, BmpRleTest,
    ::testing::Values(
        RleCase{"Rle8RunsAndEndOfLine",
                8,
                4,
                3,
                {3, 5, 0, 0, 2, 6, 0, 1},
                {5, 5, 5, 0, 6, 6, 0, 0, 0, 0, 0, 0}},
        RleCase{"Rle8EndOfBitmapInFirstLine",
                8,
                4,
                3,
                {2, 7, 0, 1},
                {7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RleCase{"Rle8Delta",
                8,
                4,
                3,
                {1, 9, 0, 2, 1, 1, 1, 8, 0, 1},
                {9, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0}},
        RleCase{"Rle8OddLiteralIsPadded",
                8,
                4,
                2,
                {0, 3, 1, 2, 3, 0, 1, 4, 0, 1},
                {1, 2, 3, 4, 0, 0, 0, 0}},
        RleCase{"Rle8RunBeyondBufferIsCut", 8, 4, 2, {255, 7, 0, 1}, {7, 7, 7, 7, 7, 7, 7, 7}},
        RleCase{
            "Rle8LiteralBeyondBufferIsCut", 8, 4, 1, {0, 6, 1, 2, 3, 4, 5, 6, 0, 1}, {1, 2, 3, 4}},
        RleCase{"Rle8DeltaBeyondBufferWritesNothing",
                8,
                4,
                2,
                {0, 2, 255, 255, 5, 3, 0, 0, 0, 0, 2, 4, 0, 1},
                {0, 0, 0, 0, 0, 0, 0, 0}},
        RleCase{"Rle4RunFromOddColumnAlternatesNibbles",
                4,
                6,
                1,
                {1, 0x20, 5, 0xAB, 0, 1},
                {2, 0xA, 0xB, 0xA, 0xB, 0xA}},
        RleCase{"Rle4OddLiteralsArePadded",
                4,
                8,
                1,
                {0, 3, 0x12, 0x30, 0, 5, 0x45, 0x67, 0x80, 0, 0, 1},
                {1, 2, 3, 4, 5, 6, 7, 8}},
        RleCase{"Rle4DeltaAndEndOfLine",
                4,
                4,
                3,
                {2, 0x11, 0, 0, 0, 2, 1, 1, 1, 0x70, 0, 1},
                {1, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0}},
        RleCase{"Rle4RunBeyondBufferIsCut",
                4,
                3,
                2,
                {200, 0x56, 0, 1},
                {5, 6, 5, 5, 6, 5}}), // each row starts a new byte
    [](const auto& info) { return std::string(info.param.name); });

// The indices count up from firstIndex and wrap at the table size: 4 bits starting at 2 give 2 to
// 15, then 0, 1 and so on. Different starting values let a test tell the pictures of an array
// apart.
BitmapSpec SmallBitmap(uint32_t headerSize, uint16_t bits, uint32_t width, uint32_t height,
                       uint8_t firstIndex) {
    BitmapSpec spec;
    spec.headerSize = headerSize;
    spec.width = width;
    spec.height = height;
    spec.bitsPerPixel = bits;
    spec.colours = Table(1 << bits);
    std::vector<uint8_t> indices;
    for (uint32_t k = 0; k < width * height; ++k) {
        indices.push_back(uint8_t((firstIndex + k) % (1u << bits)));
    }
    spec.bits = PackIndices(indices, width, height, bits);
    return spec;
}

TEST(BmpArrayTest, EveryEntryIsAFrameIncludingTheLast) {
    // The widest picture has 6 columns and the tallest 5 rows, but none is 6 by 5, so the canvas
    // must take each maximum separately. The smaller tables are the beginnings of the largest, so
    // the three pictures draw on the same 256 colours.
    std::vector<BitmapSpec> specs = {SmallBitmap(40, 8, 4, 2, 10), SmallBitmap(40, 4, 6, 3, 2),
                                     SmallBitmap(12, 1, 2, 5, 1)};
    ReadResult result = ReadBitmapBytes(BuildBitmapArray(specs));
    ASSERT_EQ(result.error, 0);
    auto frames = Frames(result.doc.get());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(result.doc->canvasWidth, 6u);
    EXPECT_EQ(result.doc->canvasHeight, 5u);
    for (size_t f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        const BitmapSpec& s = specs[f];
        // Each frame's buffer has the full canvas size, although its picture fills only the
        // bottom-left part.
        EXPECT_EQ(frames[f]->bufferWidth, 6u);
        EXPECT_EQ(frames[f]->bufferHeight, 5u);
        std::vector<Rgb> expected;
        // These must match the last arguments given to SmallBitmap above, or the expected colours
        // are wrong.
        uint8_t first = f == 0 ? 10 : f == 1 ? 2 : 1;
        for (uint32_t k = 0; k < s.width * s.height; ++k) {
            expected.push_back(s.colours[(first + k) % (1u << s.bitsPerPixel)]);
        }
        ExpectColours(result.doc.get(), frames[f], s.width, s.height, expected);
    }
}

TEST(BmpArrayTest, BrokenChainsAreFormatErrors) {
    std::vector<BitmapSpec> specs = {SmallBitmap(40, 8, 2, 2, 1), SmallBitmap(40, 8, 2, 2, 5)};
    std::vector<uint8_t> bytes = BuildBitmapArray(specs);
    // An array entry stores the file offset of the next entry at byte 6, lowest byte first. The
    // top byte is widened before its shift, because shifting a value of 128 or more by 24 would
    // overflow an int.
    uint32_t second = bytes[6] | bytes[7] << 8 | bytes[8] << 16 | uint32_t(bytes[9]) << 24;

    std::vector<uint8_t> wrongType = bytes;
    // Spoils the first type letter of the second entry only, so the first picture has already been
    // read when the error is found.
    wrongType[second] = 'X';
    ReadResult result = ReadBitmapBytes(wrongType);
    EXPECT_EQ(result.error, kErrBitmapFormat);
    EXPECT_EQ(Frames(result.doc.get()).size(), 1u) << "frames read so far are kept";

    std::vector<uint8_t> loop = bytes; // the second entry leads back to itself
    ByteWriter back;
    back.U32(second);
    // The link sits 6 bytes into the second entry, just as in the first. Followed blindly, it
    // would add the same picture without end, so the reader has to refuse it.
    std::copy(back.bytes.begin(), back.bytes.end(), loop.begin() + second + 6);
    EXPECT_EQ(ReadBitmapBytes(loop).error, kErrBitmapFormat);

    std::vector<uint8_t> beyond = bytes; // next entry past the end of the file
    // Two bytes of 0xFF make the offset at least 65535, while the two tiny pictures with their
    // tables take only a few thousand bytes. The link is well formed but leads nowhere, hence a
    // read error and not a format error.
    beyond[6] = 0xFF;
    beyond[7] = 0xFF;
    EXPECT_EQ(ReadBitmapBytes(beyond).error, kErrRead);
}

TEST(BmpMemoryTest, BytesInMemoryReadLikeTheFile) {
    std::vector<BitmapSpec> specs = {SmallBitmap(40, 8, 4, 2, 10), SmallBitmap(12, 1, 2, 5, 1)};
    const std::vector<uint8_t> array = BuildBitmapArray(specs);
    BitmapSpec rle = SmallBitmap(40, 8, 4, 2, 3);
    rle.compression = 1;
    rle.bits = {4, 9, 0, 0, 4, 7, 0, 1};
    std::vector<uint8_t> beyond = array; // next entry past the end
    beyond[6] = 0xFF;
    beyond[7] = 0xFF;
    // Two good inputs and three failing ones: a link past the end, a cut after 60 bytes, and a
    // single byte that is only half of the type.
    const std::vector<uint8_t> cases[] = {
        array, BuildBitmap(rle), beyond, std::vector<uint8_t>(array.begin(), array.begin() + 60),
        {'B'},
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        // The file reader's outcome is the reference, so no expected code or colour is written
        // down here.
        ReadResult fromFile = ReadBitmapBytes(bytes);
        GifDocument* doc = nullptr;
        const FileResult result =
            ReadBitmapFromMemory(bytes.data(), bytes.size(), "pasted.bmp", &doc);
        DocumentPtr fromMemory(doc);
        EXPECT_EQ(result.code, fromFile.error);
        EXPECT_EQ(result.fileName, "pasted.bmp");
        ASSERT_NE(fromMemory, nullptr);
        const auto frames = Frames(fromMemory.get());
        const auto expected = Frames(fromFile.doc.get());
        ASSERT_EQ(frames.size(), expected.size());
        // After a failure only the code, the name and the number of frames are compared, as the
        // last frame may be incomplete.
        if (result.failed()) {
            continue;
        }
        for (size_t f = 0; f < frames.size(); ++f) {
            for (uint32_t y = 0; y < fromMemory->canvasHeight; ++y) {
                for (uint32_t x = 0; x < fromMemory->canvasWidth; ++x) {
                    ASSERT_EQ(ColourAt(fromMemory.get(), frames[f], x, y),
                              ColourAt(fromFile.doc.get(), expected[f], x, y))
                        << "frame " << f << " pixel " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace kv
