// The BMP corpus: every file of a supported kind reads, with exactly the
// colours of its reference PNG; refused kinds give an error, never a crash;
// damaged copies of the good files never read or write out of bounds.

#include "bmp_reader.h"
#include "bmp_test_files.h"
#include "gif_document.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kv {
namespace {

const std::string kBmpFolder = std::string(KV_FIXTURES_DIR) + "/bmp/";

bool FixturesPresent() {
    struct stat info;
    return stat(kBmpFolder.c_str(), &info) == 0;
}

// Decodes a PNG through ImageMagick into RGBA rows, top row first.
std::vector<uint8_t> DecodePng(const std::string& path, uint32_t width, uint32_t height) {
    std::string command = "convert '" + path + "' -depth 8 rgba:- 2>/dev/null";
    std::vector<uint8_t> rgba;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        uint8_t chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
            rgba.insert(rgba.end(), chunk, chunk + got);
        }
        pclose(pipe);
    }
    EXPECT_EQ(rgba.size(), size_t(width) * height * 4) << "decoding " << path;
    return rgba;
}

struct FixtureCase {
    const char* name;
    int error;   // expected result of ReadBitmap
    bool hasPng; // a reference picture of the same name exists
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(BmpFixtureTest, ReadsAsExpected) {
    if (!FixturesPresent()) {
        GTEST_SKIP() << "fixtures folder missing: " << kBmpFolder;
    }
    const FixtureCase& c = GetParam();
    const std::string path = kBmpFolder + c.name + ".bmp";
    GifDocument* raw = nullptr;
    const ErrorCode error = ReadBitmap(path.c_str(), &raw).code;
    DocumentPtr doc(raw);
    ASSERT_EQ(error, c.error);
    if (error != 0 || !c.hasPng) {
        return;
    }
    const auto frames = Frames(doc.get());
    ASSERT_EQ(frames.size(), 1u);
    const uint32_t width = doc->canvasWidth, height = doc->canvasHeight;
    std::vector<uint8_t> png = DecodePng(kBmpFolder + c.name + ".png", width, height);
    ASSERT_EQ(png.size(), size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* expected = &png[(size_t(height - 1 - y) * width + x) * 4];
            ASSERT_EQ(ColourAt(doc.get(), frames[0], x, y),
                      (Rgb{expected[0], expected[1], expected[2]}))
                << "pixel " << x << "," << y << " from the bottom";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, BmpFixtureTest,
    ::testing::Values(FixtureCase{"pal1", 0, true}, FixtureCase{"pal1wb", 0, false},
                      FixtureCase{"pal4", 0, true}, FixtureCase{"pal4gs", 0, true},
                      FixtureCase{"pal8", 0, true}, FixtureCase{"pal8gs", 0, true},
                      FixtureCase{"pal8-0", 0, false}, FixtureCase{"pal8nonsquare", 0, false},
                      FixtureCase{"pal8rle", 0, false}, FixtureCase{"pal8w124", 0, true},
                      FixtureCase{"pal8w126", 0, true}, FixtureCase{"rgb24", 0, false},
                      // Refused kinds: top-down rows, long headers, 16 and 32 bits.
                      FixtureCase{"pal8topdown", kErrBitmapFormat, false},
                      FixtureCase{"pal8v4", kErrBitmapFormat, false},
                      FixtureCase{"pal8v5", kErrBitmapFormat, false},
                      FixtureCase{"rgb16", kErrBitmapFormat, false},
                      FixtureCase{"rgb16-565", kErrBitmapFormat, false},
                      FixtureCase{"rgb16-565pal", kErrBitmapFormat, false},
                      FixtureCase{"rgb16bfdef", kErrBitmapFormat, false},
                      FixtureCase{"rgb32", kErrBitmapFormat, false},
                      FixtureCase{"rgb32bf", kErrBitmapFormat, false},
                      FixtureCase{"rgb32bfdef", kErrBitmapFormat, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == '-' ? '_' : ch;
        }
        return name;
    });

// The run-coded and the plain 8-bit corpus files hold the same picture.
TEST(BmpFixtureTest, RunCodedPictureEqualsPlainOne) {
    if (!FixturesPresent()) {
        GTEST_SKIP() << "fixtures folder missing: " << kBmpFolder;
    }
    GifDocument* plainRaw = nullptr;
    GifDocument* rleRaw = nullptr;
    ASSERT_EQ(ReadBitmap((kBmpFolder + "pal8.bmp").c_str(), &plainRaw).code, kErrNone);
    DocumentPtr plain(plainRaw);
    ASSERT_EQ(ReadBitmap((kBmpFolder + "pal8rle.bmp").c_str(), &rleRaw).code, kErrNone);
    DocumentPtr rle(rleRaw);
    ASSERT_EQ(plain->canvasWidth, rle->canvasWidth);
    ASSERT_EQ(plain->canvasHeight, rle->canvasHeight);
    const ImageBlock* a = Frames(plain.get())[0];
    const ImageBlock* b = Frames(rle.get())[0];
    for (uint32_t y = 0; y < plain->canvasHeight; ++y) {
        for (uint32_t x = 0; x < plain->canvasWidth; ++x) {
            ASSERT_EQ(ColourAt(plain.get(), a, x, y), ColourAt(rle.get(), b, x, y));
        }
    }
}

// Truncated and byte-damaged copies: whatever the damage, the result is one
// of the documented codes (the sanitizer build checks the memory accesses).
TEST(BmpFixtureTest, DamagedFilesFailCleanly) {
    if (!FixturesPresent()) {
        GTEST_SKIP() << "fixtures folder missing: " << kBmpFolder;
    }
    for (const char* name : {"pal1", "pal4", "pal8", "pal8rle", "rgb24"}) {
        const std::vector<uint8_t> whole = ReadWholeFile(kBmpFolder + name + ".bmp");
        ASSERT_GT(whole.size(), 100u) << name;
        std::vector<std::vector<uint8_t>> damaged;
        for (size_t length :
             {size_t(2), size_t(20), size_t(60), whole.size() / 2, whole.size() - 1}) {
            damaged.emplace_back(whole.begin(), whole.begin() + long(length));
        }
        // Every header byte and a spread of bits, each set to 0xFF and to 0x00.
        for (size_t at = 0; at < whole.size(); at = at < 80 ? at + 1 : at + 97) {
            for (uint8_t value : {uint8_t(0xFF), uint8_t(0x00)}) {
                damaged.push_back(whole);
                damaged.back()[at] = value;
            }
        }
        for (size_t i = 0; i < damaged.size(); ++i) {
            ReadResult result = ReadBitmapBytes(damaged[i], "damaged.bmp");
            EXPECT_TRUE(result.error == 0 || result.error == kErrRead ||
                        result.error == kErrBitmapFormat || result.error == kErrMemory ||
                        result.error == kErrFrameBudget)
                << name << " variant " << i << " gave " << result.error;
            EXPECT_NE(result.doc, nullptr);
        }
    }
}

} // namespace
} // namespace kv
