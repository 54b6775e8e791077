/*
 * Checks an LZW encoder that may swap pixels for similar colours to get shorter data. Level zero
 * is compared byte for byte with the exact encoder, higher levels are decoded again and measured
 * against the distance the level allows, and whole files are written, read back and compared with
 * ImageMagick's decoding. The palette travels beside the image because closeness is measured
 * between colours, not between index numbers.
 */
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "lossy_lzw_encoder.h"
#include "lzw_frame.h"
#include "optimise_test_documents.h"
#include "temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Decode;
using test::Encode;
using test::FilePtr;
using test::FillRandom;
using test::LzwFrame;

// Encodes into a temporary file and returns its bytes. A failed expectation here does not stop the
// test, so the caller still gets whatever was written.
std::vector<uint8_t> EncodeLossy(const LzwFrame& frame, const Rgb* palette, uint32_t level) {
    FilePtr file(std::tmpfile());
    EXPECT_EQ(EncodeImageLossy(file.get(), frame.image, palette, level), kErrNone);
    return test::FileBytes(file.get());
}

// A smooth palette: neighbouring indices a few steps apart, as a quantised
// photograph's are.
std::vector<Rgb> GradientPalette() {
    std::vector<Rgb> palette(256);
    for (int i = 0; i < 256; ++i) {
        // Red and green change by one per index and blue by one every second index, so neighbours
        // lie at a squared distance of 2 or 3, and indices ten apart at 100 + 100 + 25 = 225.
        palette[size_t(i)] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    }
    return palette;
}

TEST(LossyLzwEncoderTest, LevelZeroWritesTheExactEncodersBytes) {
    // Sizes, depths and runs that reach table resets, width changes and
    // interlacing.
    struct Case {
        uint32_t width, height, colourBits;
        bool interlaced;
        int runLength;
    };
    const Case cases[] = {
        {1, 1, 1, false, 1},     {7, 5, 1, true, 1},     {64, 64, 5, true, 2},
        {300, 200, 8, false, 1}, {300, 200, 8, true, 4}, {500, 400, 8, false, 40},
        {2000, 1, 8, false, 1},  {1, 3000, 2, true, 1},  {640, 480, 3, false, 3},
    };
    const std::vector<Rgb> palette = GradientPalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " bits " << c.colourBits);
        LzwFrame frame(c.width, c.height, 0, 0, c.width, c.height, c.colourBits);
        FillRandom(frame, c.colourBits, c.width + c.height, c.runLength);
        // 0x40 is the interlace bit of a GIF image descriptor. Both encoders get the same image,
        // so they must also agree on the order of its lines.
        frame.image->interlaced = c.interlaced ? 0x40 : 0;
        EXPECT_EQ(EncodeLossy(frame, palette.data(), 0), Encode(frame));
    }
}

TEST(LossyLzwEncoderTest, DecodedPixelsStayWithinTheLevelsDistanceAndCodeShorter) {
    const std::vector<Rgb> palette = GradientPalette();
    const uint32_t w = 320, h = 200;
    LzwFrame source(w, h, 0, 0, w, h, 8);
    // A gradient with noise of a few indices and transparent holes.
    std::mt19937 random(7);
    // Ordinary pixels run from 1 to at most 1 + 199 + 5 = 205, so index 0 occurs just in the
    // holes: every seventh column of rows 0, 50, 100 and 150.
    for (uint32_t i = 0; i < w * h; ++i) {
        const uint32_t x = i % w;
        source.image->pixels[i] =
            (i / w) % 50 == 0 && x % 7 == 0 ? 0 : uint8_t(1 + (x * 200 / w + random() % 6));
    }
    // The exact size is the first bar to beat; after that each level must come out shorter than
    // the level before it.
    size_t previousSize = Encode(source).size();
    for (const uint32_t level : {20u, 80u, 200u}) {
        SCOPED_TRACE(level);
        const std::vector<uint8_t> stream = EncodeLossy(source, palette.data(), level);
        EXPECT_LT(stream.size(), previousSize);
        previousSize = stream.size();
        LzwFrame back(w, h, 0, 0, w, h, 8);
        ASSERT_EQ(Decode(back, stream).end, ImageDataEnd::kEndCode);
        // The limit is compared with a sum of squares below, so it is a squared distance.
        const uint32_t limit = LossyDistanceLimit(level);
        for (uint32_t i = 0; i < w * h; ++i) {
            const uint8_t a = source.image->pixels[i];
            const uint8_t b = back.image->pixels[i];
            // Index 0 is only a squared distance of 2 from index 1, so the colour check below
            // could pass a hole that was filled in or newly made.
            ASSERT_EQ(a == 0, b == 0) << "transparency moved at pixel " << i;
            const int dr = palette[a].red - palette[b].red;
            const int dg = palette[a].green - palette[b].green;
            const int db = palette[a].blue - palette[b].blue;
            ASSERT_LE(uint32_t(dr * dr + dg * dg + db * db), limit) << "pixel " << i;
        }
    }
}

TEST(LossyLzwEncoderTest, LossyFilesDecodeTheSameInImageMagickAndOurReader) {
    // Two fixtures, and frames large enough to fill the code table, so that
    // a full table is kept and then cleared.
    const std::filesystem::path fixtures = std::filesystem::path(KV_FIXTURES_DIR) / "gif";
    std::vector<std::pair<std::string, DocumentPtr>> documents;
    for (const char* name :
         {"animated_loop_interlaced.gif", "animated_transparent_frame_restoreprev_loop.gif"}) {
        GifDocument* read = nullptr;
        ASSERT_EQ(ReadGif((fixtures / name).string().c_str(), &read).code, kErrNone) << name;
        documents.emplace_back(name, DocumentPtr(read));
    }
    documents.emplace_back("generated photo", test::MakeAnimation(320, 200, 3, true));
    test::TempFolder dir;
    for (auto& [name, doc] : documents) {
        for (const uint32_t level : {60u, kMaxLossyLevel}) {
            SCOPED_TRACE(testing::Message() << name << " at " << level);
            const std::string path = dir.File("lossy.gif");
            ASSERT_EQ(WriteGif(path.c_str(), doc.get(), GifWriteMode::kUnchangedTransparent,
                               nullptr, level)
                          .code,
                      kErrNone);
            GifDocument* back = nullptr;
            ASSERT_EQ(ReadGif(path.c_str(), &back).code, kErrNone);
            DocumentPtr backOwner(back);
            // The reader can mend a file and still return no error, so matching frames alone would
            // not prove the written data sound.
            EXPECT_EQ(back->repairs.count, 0) << "the reader had to mend the file";
            // Both sides decode the written file. The source document is no yardstick, as lossy
            // coding may change its pixels.
            test::ExpectSameFrames(test::DecodeWithImageMagick(path), test::DocumentFrames(*back));
        }
    }
}

} // namespace
} // namespace kv
