// Exporting a frame as an 8-bit bitmap: exact layout, reading back, and what
// ImageMagick makes of it.

#include "bmp_reader.h"
#include "bmp_test_files.h"
#include "bmp_writer.h"
#include "gif_document.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// Reads four bytes, lowest first: 36 04 00 00 in hex gives 1078. The top byte is widened before
// its shift because a value of 0x80 or more would not fit a signed int. The caller makes sure that
// at + 3 is inside the data.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// A width × height document with one frame, some colours and a comment ahead
// of the frame (the export takes the first frame, not the first block).
DocumentPtr MakeDocument(uint32_t width, uint32_t height) {
    DocumentPtr doc(NewDocument("export.gif"));
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    for (int i = 0; i < 256; ++i) {
        // Red equals the index, so no two entries share a colour and a wrong index shows as a
        // wrong colour. Blue wraps: entry 100 is {100, 155, 244}.
        doc->globalColours[i] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 5)};
    }
    InsertBlock(doc.get(), NewCommentBlock(), nullptr);
    ImageBlock* image = NewImageBlock();
    image->bufferWidth = width;
    image->bufferHeight = height;
    image->pixels = static_cast<uint8_t*>(std::calloc(size_t(width) * height, 1));
    for (uint32_t k = 0; k < width * height; ++k) {
        // Values run through 1 to 40 in steps of 7 and repeat only after 40 pixels, so the short
        // rows used here differ from each other and a shifted or swapped row is noticed.
        image->pixels[k] = uint8_t(1 + (k * 7) % 40);
    }
    InsertBlock(doc.get(), image, doc->last);
    return doc;
}

// Returns width, height and bit depth as ImageMagick reads them. Error output is discarded, so a
// missing tool or an unreadable file gives text that fails the comparison.
std::string Identify(const std::string& path) {
    std::string command = "identify -format '%w %h %z' '" + path + "' 2>/dev/null";
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

TEST(BmpWriterTest, BothHeaderKindsWriteTheFrameExactly) {
    struct Case {
        int kind;
        uint32_t headerSize;
        // The offsets are the 14-byte file header, the info header and 256 palette entries: 14 +
        // 12 + 256 * 3 = 794 and 14 + 40 + 256 * 4 = 1078. The unlisted kind 7 is expected to come
        // out like the Windows kind.
        uint32_t bitsOffset;
    } cases[] = {{kBmpHeaderOs2, 12, 794}, {kBmpHeaderWindows, 40, 1078}, {7, 40, 1078}};
    // Rows are padded to a multiple of four bytes, so 10 pixels take 12.
    const uint32_t width = 10, height = 3, stride = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DocumentPtr doc = MakeDocument(width, height);
        const ImageBlock* frame = Frames(doc.get())[0];
        const std::string path = ScratchPath("export.bmp");
        ASSERT_EQ(WriteBmp(path.c_str(), doc.get(), c.kind).code, kErrNone);

        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        // Has to stop the test on a mismatch, since the reads below index into the data by these
        // sizes.
        ASSERT_EQ(bytes.size(), height * stride + c.bitsOffset);
        EXPECT_EQ(U32At(bytes, 2), bytes.size());
        EXPECT_EQ(U32At(bytes, 10), c.bitsOffset);
        EXPECT_EQ(U32At(bytes, 14), c.headerSize);
        for (uint32_t y = 0; y < height; ++y) {
            // Row y of the buffer is expected as row y of the file, without flipping; the two
            // padding bytes are not compared.
            EXPECT_EQ(
                std::memcmp(&bytes[c.bitsOffset + y * stride], frame->pixels + y * width, width), 0)
                << "row " << y;
        }
        EXPECT_EQ(Identify(path), "10 3 8");

        GifDocument* rawBack = nullptr;
        ASSERT_EQ(ReadBitmap(path.c_str(), &rawBack).code, kErrNone);
        DocumentPtr back(rawBack);
        ASSERT_EQ(back->canvasWidth, width);
        ASSERT_EQ(back->canvasHeight, height);
        const ImageBlock* backFrame = Frames(back.get())[0];
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                // Compares colours instead of indices, so the check does not depend on how the
                // reader numbers its palette.
                ASSERT_EQ(ColourAt(back.get(), backFrame, x, y), ColourAt(doc.get(), frame, x, y))
                    << x << "," << y;
            }
        }
        std::remove(path.c_str());
    }
}

// The two paths fail at different stages: the missing folder stops the file from being created,
// while /dev/full opens normally and only refuses the data.
TEST(BmpWriterTest, FailuresGiveTheirCodesAndNameTheFile) {
    DocumentPtr doc = MakeDocument(4, 4);
    const struct {
        const char* path;
        int headerKind;
        ErrorCode code;
    } cases[] = {
        {"/nonexistent/folder/out.bmp", kBmpHeaderWindows, kErrCreate},
        {"/dev/full", kBmpHeaderOs2, kErrWrite}, // every write to it fails
    };
    for (const auto& c : cases) {
        const FileResult result = WriteBmp(c.path, doc.get(), c.headerKind);
        EXPECT_EQ(result.code, c.code) << c.path;
        EXPECT_EQ(result.fileName, c.path);
    }
}

} // namespace
} // namespace kv
