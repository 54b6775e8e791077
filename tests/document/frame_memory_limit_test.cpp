// Files of a few bytes that claim huge canvases: reading must refuse them by
// the frame budget before the frames are allocated and copied, and ordinary
// documents must be untouched by the bound. The bound is the frame budget,
// set here to 4 GiB; the frames not in use are packed (frame_cache_test).

#include "bmp_test_files.h"
#include "frame_budget.h"
#include "frame_memory_limit.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

constexpr uint64_t kGiB = uint64_t(1) << 30;

class FrameMemoryLimitTest : public ::testing::Test {
  protected:
    void SetUp() override { SetFrameBudget(4 * kGiB); }
    void TearDown() override { SetFrameBudget(before_); }

  private:
    uint64_t before_ = FrameBudget();
};

ReadResult ReadGifBytes(const std::vector<uint8_t>& bytes) {
    test::TempFolder dir;
    const std::string path = dir.File("claim.gif");
    test::WriteBytesTo(path, bytes);
    GifDocument* doc = nullptr;
    const ErrorCode error = ReadGif(path.c_str(), &doc).code;
    return {error, DocumentPtr(doc)};
}

// A GIF of the given screen holding frameCount images of one pixel.
test::GifBuilder OnePixelFrames(uint16_t width, uint16_t height, int frameCount) {
    test::GifBuilder gif("GIF89a", width, height, {{0, 0, 0}, {255, 0, 0}});
    for (int i = 0; i < frameCount; ++i) {
        gif.Image(0, 0, 1, 1, {1});
    }
    return gif;
}

TEST_F(FrameMemoryLimitTest, BoundIsTheBudgetOverFramesHeldAtOnceAndWorkingBuffers) {
    constexpr uint64_t kQuarterGiB = kGiB / 4; // one frame of 16384 x 16384
    struct Case {
        uint64_t frames;
        uint32_t width;
        uint32_t height;
        uint64_t workingBytes;
        bool fits;
    };
    const Case cases[] = {
        {1, 65535, 65535, 0, true}, // just under 4 GiB
        {2, 65535, 65535, 0, false},
        {1, 65535, 65535, 2 * uint64_t(65535) * 65535, false},
        {16, 16384, 16384, 0, true}, // exactly 4 GiB
        {17, 16384, 16384, 0, false},
        {14, 16384, 16384, 2 * kQuarterGiB, true},
        {14, 16384, 16384, 2 * kQuarterGiB + 1, false},
        {4 * kGiB, 0, 0, 0, true}, // an empty canvas still takes a byte per frame
        {4 * kGiB + 1, 1, 0, 0, false},
        {0, 1, 1, 4 * kGiB + 1, false},
        {UINT64_MAX, 65535, 65535, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesFitMemoryLimit(c.frames, c.width, c.height, c.workingBytes), c.fits)
            << c.frames << " frames of " << c.width << " x " << c.height << " and "
            << c.workingBytes << " bytes";
    }
}

TEST_F(FrameMemoryLimitTest, GifsClaimingMoreThanTheBoundAreRefusedByTheBudget) {
    test::GifBuilder growing = OnePixelFrames(1, 1, 1);
    growing.Image(65534, 65534, 1, 1, {1}); // grows the canvas to 65535 x 65535
    // Images whose data has an invalid code size give no pixel, so that a file
    // of them fails for that alone, before any frame is composed.
    auto noPixels = [](int frameCount) {
        test::GifBuilder gif("GIF89a", 16384, 16384, {{0, 0, 0}, {255, 0, 0}});
        for (int i = 0; i < frameCount; ++i) {
            gif.Raw({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, /* code size */ 1, 0});
        }
        return gif.Bytes();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int error;
    };
    const Case cases[] = {
        // One frame would take 4 GiB, and composition holds two frames and
        // a working buffer.
        {"screen of 65535 x 65535", OnePixelFrames(65535, 65535, 1).Bytes(), kErrFrameBudget},
        // 15 frames of 16384 x 16384 take nearly the bound whole; the
        // count of frames is bounded by the budget only once packed.
        {"frames up to the bound", noPixels(15), kErrLzwCodeSize},
        {"image growing the canvas", growing.Bytes(), kErrFrameBudget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult result = ReadGifBytes(c.bytes);
        EXPECT_EQ(result.error, c.error);
    }
}

BitmapSpec OnePixelBitmap() {
    BitmapSpec spec;
    spec.bitsPerPixel = 1;
    spec.colours = {{0, 0, 0}, {0, 0, 255}};
    spec.bits = {0x80, 0, 0, 0};
    return spec;
}

TEST_F(FrameMemoryLimitTest, BitmapArrayGrowingTheCanvasPastTheBoundIsRefusedByTheBudget) {
    BitmapSpec huge = OnePixelBitmap();
    huge.width = 65535;
    huge.height = 65535; // claimed, with one row of bits behind it
    ReadResult result = ReadBitmapBytes(BuildBitmapArray({OnePixelBitmap(), huge}));
    EXPECT_EQ(result.error, kErrFrameBudget);
}

TEST_F(FrameMemoryLimitTest, LoneBitmapClaimingHugeSizeIsRefusedBeforeItsBitsAreRead) {
    struct Case {
        uint32_t side;
        int error;
    };
    // 65535 x 65535: the frame and the bits together pass the bound; 30000 x
    // 30000 fits, and fails on the bits missing from the file.
    for (const Case c : {Case{65535, kErrFrameBudget}, Case{30000, kErrRead}}) {
        BitmapSpec huge = OnePixelBitmap();
        huge.width = c.side;
        huge.height = c.side;
        ReadResult result = ReadBitmapBytes(BuildBitmap(huge));
        EXPECT_EQ(result.error, c.error) << c.side;
    }
}

TEST_F(FrameMemoryLimitTest, FittingFramesPastTheBoundLeavesThemAsTheyWere) {
    ReadResult read = ReadGifBytes(OnePixelFrames(2, 1, 2).Bytes());
    ASSERT_EQ(read.error, 0);
    GifDocument* doc = read.doc.get();
    doc->canvasWidth = 65535;
    doc->canvasHeight = 65535;
    EXPECT_EQ(FitFramesToCanvas(doc, 0), kErrMemory);
    for (const ImageBlock* frame : Frames(doc)) {
        EXPECT_EQ(frame->bufferWidth, 2u);
        EXPECT_EQ(frame->bufferHeight, 1u);
    }
}

} // namespace
} // namespace kv
