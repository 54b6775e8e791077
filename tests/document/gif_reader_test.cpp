/*
 * Checks that GIF bytes, whether sound, damaged or random, become a document whose frames are full
 * canvases and whose faults are either noted as repairs or returned as an error code. Typically
 * GifBuilder puts the bytes together, ReadBytes passes them through a temporary file to ReadGif,
 * and Picture turns a frame into letters to compare with the expected lines. Where the image data
 * itself has to be wrong, LiteralCodes writes the LZW codes one by one. ReadGif hands out a raw
 * pointer, which the tests put into a DocumentPtr to free it. Later tests also save the document
 * and read it again, or compare its frames with those ImageMagick decodes.
 */
#include "frame_access.h"
#include "frame_cache.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "read_progress.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

using test::GifBuilder;
using test::TempFolder;

// Picture has a letter for each of these six colours. A colour added here without a letter there
// would show as '?'.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};

// Error and document travel together because a failed read can still hand out a document. The
// DocumentPtr frees it in either case.
struct ReadResult {
    ErrorCode error;
    DocumentPtr doc;
};

// Goes through a real file so that the tests use the same entry point as opening a document. The
// pointer starts as null, so the DocumentPtr is simply empty if the reader sets nothing.
ReadResult ReadBytes(const std::vector<uint8_t>& bytes) {
    TempFolder dir;
    std::string path = dir.File("in.gif");
    test::WriteBytesTo(path, bytes);
    GifDocument* doc = nullptr;
    const ErrorCode error = ReadGif(path.c_str(), &doc).code;
    return {error, DocumentPtr(doc)};
}

// Gives the images numbers to index by, leaving out blocks of other kinds. The pointers are to
// blocks of the document, so the list must not outlive it.
std::vector<const ImageBlock*> ImageList(const GifDocument& doc) {
    const auto images = Images(doc);
    return {images.begin(), images.end()};
}

// A frame as text, top line first: '.' transparent, otherwise the letter of
// its colour (R, G, B, Y, W, K).
std::vector<std::string> Picture(const GifDocument& doc, size_t frame) {
    // Keys are colours packed as 0xRRGGBB, the same packing as in the lookup below.
    const std::map<uint32_t, char> letters = {
        {0xFF0000, 'R'}, {0x00FF00, 'G'}, {0x0000FF, 'B'},
        {0xFFFF00, 'Y'}, {0xFFFFFF, 'W'}, {0x000000, 'K'},
    };
    // A frame number past the last image makes at() throw, which fails the test instead of reading
    // beyond the list.
    const ImageBlock* image = ImageList(doc).at(frame);
    // Each frame has to cover the whole canvas, whatever rectangle the file gave for it. The loops
    // below rely on this when they use the canvas size for the coordinates.
    EXPECT_EQ(image->bufferWidth, doc.canvasWidth);
    EXPECT_EQ(image->bufferHeight, doc.canvasHeight);
    std::vector<std::string> lines;
    const FrameReader frame = ReadFrame(*image);
    for (uint32_t y = 0; y < doc.canvasHeight; ++y) {
        std::string line;
        for (uint32_t x = 0; x < doc.canvasWidth; ++x) {
            uint8_t index = frame.At(x, doc.canvasHeight - 1 - y);
            if (index == 0) {
                line += '.';
                continue;
            }
            // The global table is enough even for images that came with a local one, because the
            // reader moves their colours into it.
            Rgb c = doc.globalColours[index];
            auto it = letters.find(uint32_t(c.red << 16 | c.green << 8 | c.blue));
            line += it != letters.end() ? it->second : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(GifReaderTest, FramesComposeByDisposalMethod) {
    // Global colours: 0 red, 1 green, 2 blue, 3 yellow. Frame 0 fills a 4x3
    // canvas with red; later frames paint a 2x2 rectangle at (1, 1) with
    // green and a transparent pixel (index 3 declared transparent).
    const std::vector<Rgb> colours = {kRed, kGreen, kBlue, kYellow};
    // One index for each of the 4 x 3 pixels.
    const std::vector<uint8_t> red(12, 0);
    // Top line green and transparent, bottom line green twice. Over red at (1, 1) this gives
    // "RGRR" and "RGGR", the hole at (2, 1) showing what lies below.
    const std::vector<uint8_t> patch = {1, 3, 1, 1};
    // The two disposal methods vary while the images stay the same. The first method shows its
    // effect in the second picture, the second method in the third.
    struct Case {
        const char* name;
        int firstDisposal;
        int secondDisposal;
        Lines second;
        Lines third; // a blue pixel at (0, 0) drawn after the second frame
    };
    // Method 1 or 0 keeps the canvas, 2 clears the frame's own rectangle and 3 goes back to the
    // canvas before the frame. After a first frame with method 3 that canvas is the blank one,
    // hence "....". Method 5 is undefined and is expected to act on the first frame as 2 and 3 do.
    const Case cases[] = {
        {"leave in place", 1, 1, {"RRRR", "RGRR", "RGGR"}, {"BRRR", "RGRR", "RGGR"}},
        {"unspecified", 0, 0, {"RRRR", "RGRR", "RGGR"}, {"BRRR", "RGRR", "RGGR"}},
        {"restore background clears the rectangle only",
         1,
         2,
         {"RRRR", "RGRR", "RGGR"},
         {"BRRR", "R..R", "R..R"}},
        {"restore previous", 1, 3, {"RRRR", "RGRR", "RGGR"}, {"BRRR", "RRRR", "RRRR"}},
        {"first frame restored to background",
         2,
         1,
         {"....", ".G..", ".GG."},
         {"B...", ".G..", ".GG."}},
        {"first frame restored to previous",
         3,
         3,
         {"....", ".G..", ".GG."},
         {"B...", "....", "...."}},
        {"undefined method leaves a blank canvas",
         5,
         1,
         {"....", ".G..", ".GG."},
         {"B...", ".G..", ".GG."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Control takes the disposal method, the delay and, where given, the transparent index.
        // Index 3 is yellow in the table, so a Y in a picture would mean that transparency was
        // ignored.
        auto bytes = GifBuilder("GIF89a", 4, 3, colours)
                         .Control(c.firstDisposal, 10)
                         .Image(0, 0, 4, 3, red)
                         .Control(c.secondDisposal, 20, 3)
                         .Image(1, 1, 2, 2, patch)
                         .Control(1, 30)
                         .Image(0, 0, 1, 1, {2})
                         .Bytes();
        ReadResult result = ReadBytes(bytes);
        ASSERT_EQ(result.error, 0);
        // The same for each case: a disposal method acts after its frame has been shown, so it
        // can't change the picture of the first frame itself.
        EXPECT_EQ(Picture(*result.doc, 0), (Lines{"RRRR", "RRRR", "RRRR"}));
        EXPECT_EQ(Picture(*result.doc, 1), c.second);
        EXPECT_EQ(Picture(*result.doc, 2), c.third);
    }
}

// Not the same as disposal method 0, which keeps the earlier frame in the test above. With no
// control extension at all, the red first frame is gone when the second is drawn.
TEST(GifReaderTest, ImagesWithoutControlExtensionStartFromABlankCanvas) {
    auto bytes = GifBuilder("GIF87a", 2, 2, {kRed, kGreen})
                     .Image(0, 0, 2, 2, {0, 0, 0, 0})
                     .Image(1, 1, 1, 1, {1})
                     .Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    // The signature has no terminating zero among its six bytes, so exactly six are compared.
    EXPECT_EQ(std::memcmp(result.doc->signature, "GIF87a", 6), 0);
    EXPECT_EQ(Picture(*result.doc, 1), (Lines{"..", ".G"}));
    // After reading every image has a control extension with transparent index 0.
    for (const ImageBlock* image : Images(*result.doc)) {
        // The reader adds the extension to images that had none, so code working on the document
        // can rely on its being there.
        EXPECT_EQ(image->hasControl, 1);
        // Bit 0 of the flags byte says that the transparent index is in use.
        EXPECT_EQ(image->control[kControlFlags] & 1, 1);
        EXPECT_EQ(image->control[kControlTransparentIndex], 0);
        // No image keeps a table of its own here; its pixels index the global table.
        EXPECT_EQ(image->localColours, nullptr);
    }
}

TEST(GifReaderTest, LocalColourTablesComposeInTheirOwnColours) {
    // The second frame's local table renumbers colours; the part of the
    // canvas it does not cover keeps the first frame's colours.
    auto bytes = GifBuilder("GIF89a", 3, 2, {kRed, kGreen, kBlue, kYellow})
                     .Control(1, 10)
                     .Image(0, 0, 3, 2, {0, 1, 2, 3, 0, 1})
                     .Control(1, 10, 1)
                     .Image(1, 0, 2, 2, {0, 1, 1, 0}, 2, {kWhite, kBlack})
                     .Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(Picture(*result.doc, 0), (Lines{"RGB", "YRG"}));
    // Index 0 is white in the local table and index 1 is transparent. The rectangle at (1, 0)
    // therefore paints white at (1, 0) and (2, 1) and lets blue and red of the first frame through
    // at the other two places. Reading index 0 by the global table would give red instead of
    // white.
    EXPECT_EQ(Picture(*result.doc, 1), (Lines{"RWB", "YRW"}));
}

TEST(GifReaderTest, ImageBeyondTheScreenGrowsTheCanvasBelowAndRight) {
    // Rectangles count from the top-left corner: the first frame keeps its
    // place and the added lines and columns are transparent.
    auto bytes = GifBuilder("GIF89a", 2, 2, {kRed, kGreen})
                     .Control(1, 10)
                     .Image(0, 0, 2, 2, {1, 0, 0, 1})
                     .Control(1, 10)
                     .Image(2, 1, 1, 2, {1, 1})
                     .Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(result.doc->canvasWidth, 3u);
    EXPECT_EQ(result.doc->canvasHeight, 3u);
    // The first frame was in the file before the image that caused the growth, yet it has the
    // final canvas size too.
    EXPECT_EQ(Picture(*result.doc, 0), (Lines{"GR.", "RG.", "..."}));
    EXPECT_EQ(Picture(*result.doc, 1), (Lines{"GR.", "RGG", "..G"}));
}

TEST(GifReaderTest, InterlacedAndEarlyEndedImages) {
    const std::vector<uint8_t> rows = {0, 0, 1, 1, 2, 2, 3, 3, 0, 1, 2, 3, 3, 2, 1, 0, 1, 1};
    auto interlaced = GifBuilder("GIF89a", 2, 9, {kRed, kGreen, kBlue, kYellow})
                          .Image(0, 0, 2, 9, rows, 2, {}, true)
                          .Bytes();
    ReadResult result = ReadBytes(interlaced);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(Picture(*result.doc, 0),
              (Lines{"RR", "GG", "BB", "YY", "RG", "BY", "YB", "GR", "GG"}));

    // An end code after two pixels: the rest of the rectangle shows what
    // the frame is drawn over.
    auto early =
        GifBuilder("GIF89a", 2, 2, {kRed, kGreen, kBlue})
            .Control(1, 10)
            .Image(0, 0, 2, 2, {0, 0, 0, 0})
            .Control(1, 10)
            .Raw({0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0})
            .Raw(test::LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Code(2, 3).Code(5, 3).Bytes())
            .Bytes();
    result = ReadBytes(early);
    ASSERT_EQ(result.error, 0);
    // With code size 2, code 4 clears the table and 5 ends the data. Codes 1 and 2 between them
    // fill the top line with green and blue, and the bottom line stays red from the first frame.
    EXPECT_EQ(Picture(*result.doc, 1), (Lines{"GB", "RR"}));
}

// Neither the file nor the image brings a colour table, so the reader's own default colours are
// used: index 0 black, index 1 white.
TEST(GifReaderTest, WithoutGlobalTableEntryOneIsWhite) {
    auto bytes = GifBuilder("GIF89a", 2, 1).Image(0, 0, 2, 1, {0, 1}).Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(Picture(*result.doc, 0), (Lines{"KW"}));
}

TEST(GifReaderTest, ExtensionsBecomeBlocksInStreamOrder) {
    // Long enough to need many sub-blocks: at 250 bytes each it takes 40. The running alphabet
    // makes a lost or repeated sub-block visible in the comparison.
    std::vector<uint8_t> comment(10000);
    for (size_t i = 0; i < comment.size(); ++i) {
        comment[i] = uint8_t('a' + i % 26);
    }
    // The first byte is the length of the 11 characters after it. The name is that of a loop
    // extension, but the five data bytes used with it are not loop data, so it must stay an
    // ordinary application block.
    const std::vector<uint8_t> netscape = {11,  'N', 'E', 'T', 'S', 'C',
                                           'A', 'P', 'E', '2', '.', '0'};
    // A length byte of 12, then left 1, top 2, width 3 and height 4 of the text grid as 16-bit
    // numbers, low byte first, then cell width 8, cell height 9 and the two colour indices.
    const std::vector<uint8_t> textHeader = {12, 1, 0, 2, 0, 3, 0, 4, 0, 8, 9, 1, 0};
    auto bytes = GifBuilder("GIF89a", 1, 1, {kRed, kGreen})
                     .Loop(0)
                     .Extension(0xFE, {}, comment, 250)
                     .Extension(0xFF, netscape, {1, 2, 3, 4, 5})
                     .Extension(0x42, {}, {9, 9, 9}) // unknown: skipped
                     .Control(2, 7, -1, true)
                     .Extension(0x01, textHeader, {'h', 'i'})
                     .Control(1, 5)
                     .Image(0, 0, 1, 1, {1})
                     .Raw({0x00, 0x99}) // stray bytes between blocks
                     .Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    const GifDocument& doc = *result.doc;
    EXPECT_EQ(doc.hasLoop, 1);
    // The extension is kept as the bytes of the file. Fourteen bytes of introducer, label, length
    // and name are followed by the sub-block length at 14, the id 1 at 15 and the loop count at 16
    // and 17.
    EXPECT_EQ(GetU16(doc.loopExtension + 16), 0);
    EXPECT_EQ(doc.loopExtension[15], 1);
    // Comment, application, plain text and image. The loop extension is kept in the document
    // itself, control extensions go to the block they precede, and the unknown extension and the
    // stray bytes leave nothing.
    ASSERT_EQ(doc.blockCount, 4);

    const Block* block = doc.first;
    ASSERT_EQ(block->kind, kCommentBlock);
    const DataBuffer& text = static_cast<const CommentBlock*>(block)->text;
    ASSERT_EQ(text.length, 10000);
    EXPECT_EQ(std::memcmp(text.data, comment.data(), comment.size()), 0);
    // A zero follows the text without being counted in its length, so the data can be used as a C
    // string.
    EXPECT_EQ(text.data[10000], 0);
    // The buffer grows in steps of 2000. A length of 10000 is itself a multiple of that, so the
    // zero after the text needs one more step and the capacity has to be at least 12000.
    EXPECT_EQ(text.capacity % 2000, 0);
    EXPECT_GT(text.capacity, 10000);

    block = block->next;
    ASSERT_EQ(block->kind, kApplicationBlock);
    const auto* app = static_cast<const ApplicationBlock*>(block);
    EXPECT_EQ(std::memcmp(app->identifier, "NETSCAPE", 8), 0);
    EXPECT_EQ(app->data.length, 5);

    block = block->next;
    ASSERT_EQ(block->kind, kPlainTextBlock);
    const auto* plain = static_cast<const PlainTextBlock*>(block);
    EXPECT_EQ(GetU16(plain->gridLeft), 1);
    EXPECT_EQ(GetU16(plain->gridHeight), 4);
    EXPECT_EQ(plain->cellHeight, 9);
    EXPECT_EQ(plain->hasControl, 1);
    // The flags byte has the disposal method from bit 2 and user input in bit 1: method 2 with
    // user input gives 8 + 2 = 10. Bit 0 is clear because no transparent index was given.
    EXPECT_EQ(plain->control[kControlFlags], (2 << 2) | 2);
    // Building the string from a bare pointer also depends on the zero after the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain->text.data)), "hi");

    block = block->next;
    ASSERT_EQ(block->kind, kImageBlock);
    const auto* image = static_cast<const ImageBlock*>(block);
    EXPECT_EQ(image->delay, 5); // the plain text took the earlier control extension
    // The field keeps the disposal method where the flags byte has it, so method 1 reads as 1 << 2
    // = 4.
    EXPECT_EQ(image->disposal, 4);
    EXPECT_EQ(image->userInput, 0);
}

TEST(GifReaderTest, RectanglesPastTheFormatLimitAreClipped) {
    // A GIF screen is at most 65535 wide: the canvas stops growing there and
    // the part of the image beyond it is dropped.
    std::vector<uint8_t> pixels(100, 1);
    // Column 65500 + 34 = 65534 is the last one that fits, so of the 100 pixels the first 35
    // remain. Making just this one red shows exactly where the cut falls.
    pixels[34] = 0;
    auto bytes = GifBuilder("GIF89a", 1, 1, {kRed, kGreen}).Image(65500, 0, 100, 1, pixels).Bytes();
    ReadResult result = ReadBytes(bytes);
    ASSERT_EQ(result.error, 0);
    ASSERT_EQ(result.doc->canvasWidth, 65535u);
    ASSERT_EQ(result.doc->canvasHeight, 1u);
    const ImageBlock* image = ImageList(*result.doc)[0];
    const FrameReader frame = ReadFrame(*image);
    // With a single line the column is also the index into the pixels, so the order of the lines
    // plays no part here.
    const Rgb last = result.doc->globalColours[frame.Pixels()[65534]];
    const Rgb before = result.doc->globalColours[frame.Pixels()[65533]];
    EXPECT_EQ(last.red, 255); // pixel 34 of the image, red
    EXPECT_EQ(before.green, 255);
    // The column just before the image is transparent, so the clipped image hasn't been moved to
    // the left to make it fit.
    EXPECT_EQ(frame.Pixels()[65499], 0);
}

// A fault is an error here because there is no earlier frame to show. The same faults after a
// readable frame give a repair instead, as the test of damaged files shows for a first code of 7
// and for a bad code size.
TEST(GifReaderTest, ErrorCodes) {
    const std::vector<Rgb> colours = {kRed, kGreen};
    auto valid = GifBuilder("GIF89a", 2, 1, colours).Image(0, 0, 2, 1, {0, 1});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int error;
    };
    // The argument false leaves out the trailer, so the bytes end with the image data.
    const std::vector<uint8_t> unfinished = valid.Bytes(false);
    std::vector<uint8_t> badCodeSize = valid.Bytes(false);
    // 13 bytes of signature and screen, 6 for two colours and 10 of image descriptor put the code
    // size at offset 29. Another number of colours in this test would move it.
    badCodeSize[13 + 6 + 10] = 1; // the image's minimum code size byte
    // In the short colour table, 0x87 announces 256 colours, which is 768 bytes, and two follow.
    // In the last case the table holds codes 0 to 5 right after the clear code, so 7 has no
    // meaning yet.
    const Case cases[] = {
        {"empty file", {}, kErrRead},
        {"short header", {'G', 'I', 'F', '8', '9', 'a', 1, 0}, kErrRead},
        {"unknown version", GifBuilder("GIF88a", 1, 1).Bytes(), kErrNotGif},
        {"not a GIF", GifBuilder("PNG89a", 1, 1).Bytes(), kErrNotGif},
        {"short colour table",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0, 1, 2},
         kErrRead},
        // Damaged files of which nothing at all can be read.
        {"screen only", GifBuilder("GIF89a", 2, 1, colours).Bytes(false), kErrRead},
        {"cut before the first pixel",
         std::vector<uint8_t>(unfinished.begin(), unfinished.end() - 3), kErrRead},
        {"bad minimum code size", badCodeSize, kErrLzwCodeSize},
        {"first code beyond the table",
         GifBuilder("GIF89a", 1, 1, colours)
             .Raw({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0})
             .Raw(test::LzwStreamBuilder(2).Code(4, 3).Code(7, 3).Bytes())
             .Bytes(),
         kErrLzwData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult result = ReadBytes(c.bytes);
        EXPECT_EQ(result.error, c.error);
        EXPECT_NE(result.doc, nullptr); // handed out for the caller to free
    }
    GifDocument* doc = nullptr;
    const FileResult missing = ReadGif("/nonexistent/kv.gif", &doc);
    const DocumentPtr owned(doc);
    EXPECT_EQ(missing.code, kErrOpen);
    // The result carries the name, so a message can say which file was missing.
    EXPECT_EQ(missing.fileName, "/nonexistent/kv.gif");
}

// The file reader serves as the reference: for the same bytes both ways must give the same error
// code and, if there is none, the same frames.
TEST(GifReaderTest, BytesInMemoryReadLikeTheFile) {
    const std::vector<Rgb> colours = {kRed, kGreen, kBlue, kYellow};
    const std::vector<uint8_t> animation = GifBuilder("GIF89a", 3, 2, colours)
                                               .Loop(0)
                                               .Control(1, 10)
                                               .Image(0, 0, 3, 2, {0, 1, 2, 3, 0, 1})
                                               .Control(1, 10, 1)
                                               .Image(1, 0, 2, 2, {0, 1, 1, 0}, 2, {kWhite, kBlack})
                                               .Bytes();
    // One whole animation, one cut, one with a wrong signature and one empty. The 40 bytes of the
    // cut one hold 25 of header, screen and colours and 15 more, too few to reach any pixel.
    const std::vector<uint8_t> cases[] = {
        animation,
        std::vector<uint8_t>(animation.begin(), animation.begin() + 40),
        GifBuilder("PNG89a", 1, 1).Bytes(),
        {},
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        ReadResult fromFile = ReadBytes(bytes);
        GifDocument* doc = nullptr;
        const FileResult result =
            ReadGifFromMemory(bytes.data(), bytes.size(), "clipboard.gif", &doc);
        const ErrorCode error = result.code;
        DocumentPtr fromMemory(doc);
        EXPECT_EQ(error, fromFile.error);
        // The given name is just a label and needn't exist on disk. It is reported both in the
        // result and in the document, also when the read fails.
        EXPECT_EQ(result.fileName, "clipboard.gif");
        ASSERT_NE(fromMemory, nullptr);
        EXPECT_STREQ(fromMemory->fileName, "clipboard.gif");
        if (error == 0) {
            test::ExpectSameFrames(test::DocumentFrames(*fromMemory),
                                   test::DocumentFrames(*fromFile.doc));
            // The whole animation is the one case that gets here, so a loop can be expected
            // without asking which case it is.
            EXPECT_EQ(fromMemory->hasLoop, 1);
        }
    }
}

// Answers every report, noting the steps of the passes after the last block;
// stops the read at step `stopAt` (0: never).
class AssemblyListener final : public ReadProgress {
  public:
    // Steps count from 1, so a stopAt of 0 matches none of them and the read runs to its end.
    explicit AssemblyListener(uint64_t stopAt) : stopAt_(stopAt) {}
    // Agreeing here keeps the reading of blocks going, so a stop can come from Assembling alone.
    bool Reading(uint64_t, uint64_t, uint32_t) override { return true; }
    // The step is noted before the answer is given, so the step at which the read is stopped is
    // the last one in the list.
    bool Assembling(uint64_t done, uint64_t total) override {
        steps.push_back(done);
        totals.push_back(total);
        return done != stopAt_;
    }
    std::vector<uint64_t> steps;
    std::vector<uint64_t> totals;

  private:
    uint64_t stopAt_;
};

TEST(GifReaderTest, PuttingTheFramesTogetherTellsItsStepsAndCanBeStopped) {
    const std::vector<Rgb> colours = {kRed, kGreen, kBlue, kYellow};
    const std::vector<uint8_t> bytes = GifBuilder("GIF89a", 3, 2, colours)
                                           .Control(1, 10)
                                           .Image(0, 0, 3, 2, {0, 1, 2, 3, 0, 1})
                                           .Control(1, 10, 1)
                                           .Image(1, 0, 2, 2, {0, 1, 1, 0}, 2, {kWhite, kBlack})
                                           .Control(2, 10)
                                           .Image(0, 1, 1, 1, {3})
                                           .Bytes();
    TempFolder dir;
    const std::string path = dir.File("three.gif");
    test::WriteBytesTo(path, bytes);
    const ReadResult plain = ReadBytes(bytes);
    ASSERT_EQ(plain.error, 0);
    // Three passes over the three images: colours counted, renumbered, frames composed.
    const std::vector<uint64_t> all = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Taken after the plain read, whose document lives to the end of the test, so its frames are
    // in both counts and cancel out.
    const FrameStoreCounts before = CountStoredFrames();
    // Besides running through, it stops at the first step of each pass (1, 4 and 7) and at the
    // very last step, where the frames are already there but the read must still report being
    // stopped.
    for (const uint64_t stopAt : {0, 1, 4, 7, 9}) {
        SCOPED_TRACE(stopAt);
        AssemblyListener listener(stopAt);
        GifDocument* doc = nullptr;
        const ErrorCode error = ReadGif(path.c_str(), &doc, nullptr, &listener).code;
        DocumentPtr owned(doc);
        // The total is 3 passes x 3 images = 9 from the first report on, so a progress display
        // needn't change its scale on the way.
        EXPECT_EQ(listener.totals, std::vector<uint64_t>(listener.steps.size(), 9));
        if (stopAt == 0) {
            EXPECT_EQ(error, kErrNone);
            EXPECT_EQ(listener.steps, all);
            // A listener that doesn't stop the read must not change its result.
            test::ExpectSameFrames(test::DocumentFrames(*owned), test::DocumentFrames(*plain.doc));
        } else {
            EXPECT_EQ(error, kErrCancelled);
            // Stopping at 4 leaves exactly 1, 2, 3, 4: after the refusal no further report may
            // come.
            EXPECT_EQ(listener.steps, std::vector<uint64_t>(all.begin(), all.begin() + stopAt));
        }
        // The document has to go before the count, as the frames it holds would otherwise look
        // like a leak.
        owned.reset();
        const FrameStoreCounts after = CountStoredFrames();
        // The sum is compared, so a frame that has merely changed between whole and packed makes
        // no difference. A stopped read must not leave any frame behind.
        EXPECT_EQ(after.wholeFrames + after.packedFrames, before.wholeFrames + before.packedFrames);
    }
}

// Literal codes of code size 2, as an encoder that never reuses a string
// writes them, for image data damaged at will.
class LiteralCodes {
  public:
    // The data starts with the clear code 4 in three bits, the width for code size 2. No end code
    // is added, so a test can leave it out or put other codes first.
    explicit LiteralCodes(const std::vector<uint8_t>& pixels) {
        builder_.Code(4, 3);
        for (uint8_t pixel : pixels) {
            Code(pixel);
        }
    }
    // Follows the growth of the decoder's table to know the width of the next code. The first code
    // after the clear adds no entry, each later one adds one. From 6, the second and third code
    // bring the next free code to 8, so the fourth is written with 4 bits. Without this the codes
    // would be misread from there on. Twelve bits is the most GIF allows, so the width stops
    // there.
    LiteralCodes& Code(uint32_t code) {
        builder_.Code(code, int(width_));
        if (first_) {
            first_ = false;
        } else if (++nextFree_ == (1u << width_) && width_ < 12) {
            ++width_;
        }
        return *this;
    }
    LiteralCodes& End() {
        builder_.Code(5, int(width_));
        return *this;
    }
    // The end code as an encoder that widens its codes one code late
    // writes it when its table has just reached a power of two.
    LiteralCodes& EndOneBitNarrower() {
        // Right only just after the width has grown, for instance after 11 pixels: the table has
        // 16 entries, the width is 5 and the end code takes 4 bits.
        builder_.Code(5, int(width_) - 1);
        return *this;
    }
    std::vector<uint8_t> Bytes() const { return builder_.Bytes(); }

  private:
    test::LzwStreamBuilder builder_{2};
    uint32_t width_ = 3;
    // Codes 0 to 3 are the pixels, 4 clears and 5 ends, so the first string gets code 6.
    uint32_t nextFree_ = 6;
    bool first_ = true;
};

using Repairs = std::vector<std::pair<uint32_t, int>>; // frame, kind

// Pairs of plain numbers can be compared as a whole and are printed readably when a test fails.
// The order in which the reader noted the repairs is kept.
Repairs RepairsOf(const GifDocument& doc) {
    Repairs repairs;
    for (int32_t i = 0; i < doc.repairs.count; ++i) {
        repairs.emplace_back(doc.repairs.entries[i].frame, int(doc.repairs.entries[i].kind));
    }
    return repairs;
}

TEST(GifReaderTest, DamagedFilesReadAsViewersShowThemWithTheirRepairs) {
    // Three frames of a 4 x 2 canvas, each drawn over the one before: red,
    // a pattern, yellow. The middle image (or what follows it) is damaged.
    const std::vector<Rgb> colours = {kRed, kGreen, kBlue, kYellow};
    const std::vector<uint8_t> red(8, 0);
    const std::vector<uint8_t> pattern = {1, 2, 3, 1, 2, 3, 1, 2};
    const std::vector<uint8_t> yellow(8, 3);
    const std::vector<uint8_t> descriptor = {0x2C, 0, 0, 0, 0, 4, 0, 2, 0, 0};
    // Each call gives a fresh builder with the red frame and the control extension of the image
    // that follows, so no case can affect another.
    const auto start = [&] {
        GifBuilder gif("GIF89a", 4, 2, colours);
        gif.Control(1, 10).Image(0, 0, 4, 2, red).Control(1, 20);
        return gif;
    };
    // The data includes its code size and sub-block lengths. The yellow image after it shows
    // whether the reader finds its way back to the next block after the damage.
    const auto withData = [&](const std::vector<uint8_t>& data) {
        return start().Raw(descriptor).Raw(data).Control(1, 30).Image(0, 0, 4, 2, yellow).Bytes();
    };
    // Takes the bytes by value, so the caller's copy stays whole, and drops the given number from
    // the end.
    const auto cut = [](std::vector<uint8_t> bytes, size_t drop) {
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    const Lines kRed4 = {"RRRR", "RRRR"};
    const Lines kPattern = {"GBYG", "BYGB"};
    const Lines kYellow4 = {"YYYY", "YYYY"};
    // Four pixels of the pattern in two data bytes, and nothing after them.
    const std::vector<uint8_t> fourPixels = LiteralCodes({1, 2, 3, 1}).Bytes();
    // Repeats the code size 2 but announces 10 data bytes and supplies two. The clear code and
    // three pixels take 12 bits and the fourth pixel 4, so the two bytes hold four whole pixels.
    const std::vector<uint8_t> cutInImage =
        start().Raw(descriptor).Raw({2, 10, fourPixels[2], fourPixels[3]}).Bytes(false);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // The picture of each frame the reader should give. Fewer than the file started means that
        // the last image was dropped, not shown half read.
        std::vector<Lines> frames;
        // For a cut between frames the number is that of the frame that didn't come: 2 when frames
        // 0 and 1 were read.
        Repairs repairs;
    };
    // Pixels lost to damage show the frame below. In the case of the code beyond the next free
    // one, five pixels leave 10 as the next free code, so 15 is invalid: the line "BRRR" has the
    // fifth pixel, then red, and the code 1 after it isn't drawn. Code size 11 starts with 12-bit
    // codes and still reads, whereas 12 would need 13 bits, so that image gives nothing. An image
    // cut off right after its descriptor is dropped, and the canvas keeps its 4 columns although
    // the rectangle reaches to 6.
    const Case cases[] = {
        {"end code missing after the last pixel",
         withData(LiteralCodes(pattern).Bytes()),
         {kRed4, kPattern, kYellow4},
         {{1, int(RepairKind::kEndCodeMissing)}}},
        {"end code one bit narrower, filling the last byte, after the table reached 16 codes",
         [&] {
             // Eleven pixels bring the table to 16 entries: the 4-bit end
             // code ends the sixth byte exactly.
             const std::vector<uint8_t> eleven = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2};
             GifBuilder gif("GIF89a", 11, 1, colours);
             // The clear code and three pixels take 12 bits and the other eight pixels 32, so the
             // end code fills bits 44 to 47 of 48. A reader expecting 5 bits finds four left. No
             // repair is expected, as the picture is complete and the end code is there.
             return gif.Raw({0x2C, 0, 0, 0, 0, 11, 0, 1, 0, 0})
                 .Raw(LiteralCodes(eleven).EndOneBitNarrower().Bytes())
                 .Bytes();
         }(),
         {{"GBYGBYGBYGB"}},
         {}},
        {"data stops at its terminator before the last pixel",
         withData(LiteralCodes({1, 2, 3, 1, 2, 3}).Bytes()),
         {kRed4, {"GBYG", "BYRR"}, kYellow4},
         {{1, int(RepairKind::kPixelsMissing)}}},
        {"codes after the last pixel",
         withData(LiteralCodes(pattern).Code(0).Code(0).End().Bytes()),
         {kRed4, kPattern, kYellow4},
         {{1, int(RepairKind::kExtraData)}}},
        {"code beyond the next free code",
         withData(LiteralCodes({1, 2, 3, 1, 2}).Code(15).Code(1).End().Bytes()),
         {kRed4, {"GBYG", "BRRR"}, kYellow4},
         {{1, int(RepairKind::kBadCode)}}},
        {"first code beyond the table",
         withData(LiteralCodes({}).Code(7).Code(1).End().Bytes()),
         {kRed4, kRed4, kYellow4},
         {{1, int(RepairKind::kBadCode)}}},
        {"minimum code size 12",
         withData({12, 2, 0x00, 0x10, 0}),
         {kRed4, kRed4, kYellow4},
         {{1, int(RepairKind::kBadCodeSize)}}},
        {"minimum code size 10",
         start().Raw(descriptor).Raw(test::LiteralLzwStream(pattern, 10)).Bytes(),
         {kRed4, kPattern},
         {}},
        {"minimum code size 11",
         start().Raw(descriptor).Raw(test::LiteralLzwStream(pattern, 11)).Bytes(),
         {kRed4, kPattern},
         {}},
        {"empty image without any data",
         start()
             .Raw({0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0})
             .Control(1, 30)
             .Image(0, 0, 4, 2, yellow)
             .Bytes(),
         {kRed4, kRed4, kYellow4},
         {{1, int(RepairKind::kEmptyImage)}}},
        {"image of no lines with a code size and no sub-blocks",
         start().Raw({0x2C, 1, 0, 1, 0, 2, 0, 0, 0, 0, 2, 0}).Bytes(),
         {kRed4, kRed4},
         {{1, int(RepairKind::kEmptyImage)}}},
        {"trailer missing",
         cut(withData(LiteralCodes(pattern).End().Bytes()), 1),
         {kRed4, kPattern, kYellow4},
         {{2, int(RepairKind::kTrailerMissing)}}},
        {"file cut short inside an image",
         cutInImage,
         {kRed4, {"GBYG", "RRRR"}},
         {{1, int(RepairKind::kFileCutShort)}}},
        {"file cut short right after the descriptor of an image that grows the canvas",
         start().Raw({0x2C, 2, 0, 0, 0, 4, 0, 2, 0, 0}).Bytes(false),
         {kRed4},
         {{1, int(RepairKind::kFileCutShort)}}},
        {"file cut short between frames",
         cut(withData(LiteralCodes(pattern).End().Bytes()), 1 + 8 + 10 + 5),
         {kRed4, kPattern},
         {{2, int(RepairKind::kFileCutShort)}}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult result = ReadBytes(c.bytes);
        ASSERT_EQ(result.error, 0);
        GifDocument& doc = *result.doc;
        const std::vector<const ImageBlock*> images = ImageList(doc);
        // Stops the case here on a mismatch, as Picture would throw for a missing frame.
        ASSERT_EQ(images.size(), c.frames.size());
        for (size_t f = 0; f < c.frames.size(); ++f) {
            EXPECT_EQ(Picture(doc, f), c.frames[f]) << "frame " << f;
        }
        EXPECT_EQ(RepairsOf(doc), c.repairs);

        // Saving writes a sound file that ImageMagick shows with the same
        // frames, and that reads back without repairs.
        const std::vector<test::RgbaImage> frames = test::DocumentFrames(doc);
        const std::string saved = dir.File("saved.gif");
        ASSERT_EQ(WriteGif(saved.c_str(), &doc).code, kErrNone);
        // A second decoder is needed here: an error shared by our reader and writer would go
        // unnoticed if the file were only read back by us.
        test::ExpectSameFrames(test::DecodeWithImageMagick(saved), frames);
        GifDocument* again = nullptr;
        const FileResult reread = ReadGif(saved.c_str(), &again);
        const DocumentPtr owned(again);
        ASSERT_EQ(reread.code, kErrNone);
        // Repairs belong to the damaged file. Once saved, the frames are ordinary ones and nothing
        // of the damage may remain.
        EXPECT_EQ(again->repairs.count, 0);
    }
}

TEST(GifReaderTest, AFileWhoseOnlyImageIsEmptyOpensAsOneBlankFrameOfTheScreen) {
    // A 4 x 2 screen and one image of no pixels, however its data and the
    // file's end look: one transparent frame of the screen, never a canvas
    // grown by the empty rectangle's position, and never "nothing could be
    // read".
    const std::vector<uint8_t> clearAndEnd =
        test::LzwStreamBuilder(2).Code(4, 3).Code(5, 3).Bytes();
    // An image descriptor by hand: the separator, four 16-bit numbers with the low byte first, and
    // a flags byte of 0 for no local table and no interlacing.
    const auto empty = [](uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
        return std::vector<uint8_t>{0x2C,
                                    uint8_t(left),
                                    uint8_t(left >> 8),
                                    uint8_t(top),
                                    uint8_t(top >> 8),
                                    uint8_t(width),
                                    uint8_t(width >> 8),
                                    uint8_t(height),
                                    uint8_t(height >> 8),
                                    0};
    };
    const auto file = [](const std::vector<uint8_t>& image, const std::vector<uint8_t>& data,
                         bool trailer) {
        return GifBuilder("GIF89a", 4, 2, {kRed, kGreen}).Raw(image).Raw(data).Bytes(trailer);
    };
    const int kEmpty = int(RepairKind::kEmptyImage);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Repairs repairs;
    };
    // Without data, the byte after the descriptor is already the trailer, and it must not be taken
    // for a code size: no cut file is noted there. Without a trailer the kind of the second repair
    // depends on the data: after a finished image just the trailer is missing, whereas an end
    // after the descriptor or the code size counts as a file cut short. The empty image is noted
    // first.
    const Case cases[] = {
        {"height 0 without data", file(empty(0, 0, 4, 0), {}, true), {{0, kEmpty}}},
        {"width 0 without data", file(empty(0, 0, 0, 2), {}, true), {{0, kEmpty}}},
        {"no pixels at all, without data", file(empty(0, 0, 0, 0), {}, true), {{0, kEmpty}}},
        {"height 0, the file ending right after the descriptor",
         file(empty(0, 0, 4, 0), {}, false),
         {{0, kEmpty}, {0, int(RepairKind::kFileCutShort)}}},
        {"no pixels, placed beyond the screen", file(empty(9, 7, 0, 0), {}, true), {{0, kEmpty}}},
        {"height 0 with a code size and no sub-blocks",
         file(empty(0, 0, 4, 0), {2, 0}, true),
         {{0, kEmpty}}},
        {"width 0 with a clear and an end code",
         file(empty(0, 0, 0, 2), clearAndEnd, true),
         {{0, kEmpty}}},
        {"no pixels with a clear and an end code, without trailer",
         file(empty(0, 0, 0, 0), clearAndEnd, false),
         {{0, kEmpty}, {0, int(RepairKind::kTrailerMissing)}}},
        {"height 0, the file ending after the code size",
         file(empty(0, 0, 4, 0), {2}, false),
         {{0, kEmpty}, {0, int(RepairKind::kFileCutShort)}}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult result = ReadBytes(c.bytes);
        ASSERT_EQ(result.error, 0);
        GifDocument& doc = *result.doc;
        // The image placed at (9, 7) would ask for a larger canvas if its position counted, so
        // this guards the screen size.
        EXPECT_EQ(doc.canvasWidth, 4u);
        EXPECT_EQ(doc.canvasHeight, 2u);
        ASSERT_EQ(ImageList(doc).size(), 1u);
        EXPECT_EQ(Picture(doc, 0), Lines({"....", "...."}));
        EXPECT_EQ(RepairsOf(doc), c.repairs);

        // Saved, it reads back as the same blank frame without repairs.
        const std::string saved = dir.File("saved.gif");
        ASSERT_EQ(WriteGif(saved.c_str(), &doc).code, kErrNone);
        GifDocument* read = nullptr;
        const ErrorCode error = ReadGif(saved.c_str(), &read).code;
        DocumentPtr again(read);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(again->repairs.count, 0);
        ASSERT_EQ(ImageList(*again).size(), 1u);
        EXPECT_EQ(Picture(*again, 0), Lines({"....", "...."}));
    }
}

TEST(GifReaderTest, TruncatedAndCorruptedFilesReadAsFarAsTheyGo) {
    // Every prefix of a valid animation either fails (nothing could be read)
    // or gives the frames before the cut as the whole file has them, with a
    // repair noted; random byte changes give an error or a consistent
    // document; never a crash or a hang (the sanitizer build checks memory
    // use).
    const std::vector<Rgb> colours = {kRed, kGreen, kBlue, kYellow};
    std::vector<uint8_t> pixels(64);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Runs through 0, 3, 2, 1 again and again, so all four colours occur, and index 0 is the
        // transparent one here.
        pixels[i] = uint8_t(i * 7 % 4);
    }
    GifBuilder builder("GIF89a", 8, 8, colours);
    builder.Loop(0).Control(1, 10, 0);
    // The size so far is the offset at which the next image's separator will stand. It has to be
    // taken before Image is called.
    const size_t firstImage = builder.Bytes(false).size();
    builder.Image(0, 0, 8, 8, pixels).Extension(0xFE, {}, {'x', 'y'}).Control(2, 10);
    const size_t secondImage = builder.Bytes(false).size();
    // Smaller than the canvas and interlaced, so cuts and changes also meet the composing of
    // frames and the reordering of lines.
    builder.Image(2, 2, 4, 4, std::vector<uint8_t>(16, 3), 2, {}, true);
    const std::vector<uint8_t> valid = builder.Bytes();
    // Changing the screen size or an image rectangle could ask for frames of
    // gigabytes, which is allowed but slow; those bytes stay as they are.
    auto keepsSizes = [&](size_t at) {
        // Bytes 6 to 9 are the width and height of the screen. From each separator the next 8
        // bytes are the rectangle, so offsets 1 to 8 are kept, while the separator itself and the
        // flags byte may change.
        return !(at >= 6 && at < 10) && !(at > firstImage && at < firstImage + 9) &&
               !(at > secondImage && at < secondImage + 9);
    };
    ReadResult whole = ReadBytes(valid);
    ASSERT_EQ(whole.error, 0);
    const std::vector<test::RgbaImage> wholeFrames = test::DocumentFrames(*whole.doc);
    // The number of frames the previous prefix gave. It may grow with the length but not fall.
    size_t framesBefore = 0;
    for (size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE(length);
        ReadResult result =
            ReadBytes(std::vector<uint8_t>(valid.begin(), valid.begin() + long(length)));
        if (result.error != 0) {
            EXPECT_EQ(result.error, kErrRead);
            // Failing is accepted only while no shorter prefix gave a frame, because more bytes
            // must not lead to less being read.
            EXPECT_EQ(framesBefore, 0u) << "a longer prefix read nothing";
            continue;
        }
        // Even the longest prefix lacks the trailer, so each one that can be read has something to
        // note.
        EXPECT_GT(result.doc->repairs.count, 0);
        const std::vector<test::RgbaImage> frames = test::DocumentFrames(*result.doc);
        ASSERT_GE(frames.size(), framesBefore);
        ASSERT_LE(frames.size(), wholeFrames.size());
        // The last frame is left out, since the cut may fall inside it. Writing f + 1 also keeps
        // the bound from wrapping round when there are no frames.
        for (size_t f = 0; f + 1 < frames.size(); ++f) {
            EXPECT_EQ(test::FirstDifference(frames[f], wholeFrames[f]), "") << "frame " << f;
        }
        framesBefore = frames.size();
    }
    // The longest prefix lacks nothing but the trailer, so it must give both frames.
    EXPECT_EQ(framesBefore, wholeFrames.size());
    // Memory and frame budget errors are accepted because changed bytes can be read as an image
    // with a huge rectangle. An ASSERT in here leaves the lambda, not the test, so the remaining
    // rounds still run.
    auto checkResult = [](const ReadResult& result) {
        const int allowed[] = {0,           kErrMemory, kErrFrameBudget, kErrRead, kErrLzwCodeSize,
                               kErrLzwData, kErrNotGif};
        EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), result.error),
                  std::end(allowed))
            << result.error;
        if (result.error == 0) {
            for (const ImageBlock* image : Images(*result.doc)) {
                ASSERT_EQ(image->bufferWidth, result.doc->canvasWidth);
                ASSERT_EQ(image->bufferHeight, result.doc->canvasHeight);
                ASSERT_NE(image->pixels, nullptr);
            }
        }
    };
    // A fixed seed makes the rounds repeat exactly, so the round number in a failure message is
    // enough to find the bytes again.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> bytes = valid;
        // One to four changes. Some may fall on kept bytes or write the value already there, so a
        // round can also read the file unchanged.
        int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % bytes.size();
            if (keepsSizes(at)) {
                // A new value is drawn only for bytes that may change, so altering keepsSizes also
                // changes what the later rounds test.
                bytes[at] = uint8_t(random());
            }
        }
        checkResult(ReadBytes(bytes));
    }
    // Random data behind a valid header and a small screen.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        // Ten bytes are the signature and the 8 x 8 screen. The flags after them are random
        // already, so whether a colour table is expected varies from round to round.
        std::vector<uint8_t> bytes(valid.begin(), valid.begin() + 10);
        bytes.resize(10 + random() % 400);
        for (size_t i = 10; i < bytes.size(); ++i) {
            bytes[i] = uint8_t(random());
        }
        checkResult(ReadBytes(bytes));
    }
}

TEST(GifReaderTest, FilesOptimisedByGifsicleComposeAsImageMagickShowsThem) {
    // gifsicle rewrites each fixture with its own choice of rectangles,
    // disposal methods and transparency; ImageMagick composes the result
    // independently of us.
    const std::filesystem::path fixtures = std::filesystem::path(KV_FIXTURES_DIR) / "gif";
    if (!std::filesystem::is_directory(fixtures)) {
        // Ends the test as skipped, not failed, when the fixtures aren't there.
        GTEST_SKIP() << "fixtures folder missing: " << fixtures;
    }
    TempFolder dir;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".gif") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::string optimised = dir.File("optimised.gif");
        // The program's messages are thrown away, so a failure shows merely as an exit status
        // other than 0. A missing gifsicle ends up here too and fails the test.
        ASSERT_EQ(std::system(("gifsicle -O3 '" + entry.path().string() + "' -o '" + optimised +
                               "' 2>/dev/null")
                                  .c_str()),
                  0);
        GifDocument* doc = nullptr;
        ASSERT_EQ(ReadGif(optimised.c_str(), &doc).code, kErrNone);
        DocumentPtr owner(doc);
        // Guards against repairs being noted for unusual but valid files, which gifsicle's choices
        // are meant to be.
        EXPECT_EQ(doc->repairs.count, 0) << "a sound file needs no repair";
        test::ExpectSameFrames(test::DocumentFrames(*doc), test::DecodeWithImageMagick(optimised));
    }
}

} // namespace
} // namespace kv
