// The frame store under budgets far smaller than the document: frames are
// packed and unpacked behind the frame door, and everything reads, edits,
// undoes, copies and saves as if every frame were held whole.

#include "change_history.h"
#include "change_step.h"
#include "document_copy.h"
#include "error_codes.h"
#include "file_bytes.h"
#include "frame_access.h"
#include "frame_budget.h"
#include "frame_cache.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "pixel_change_scope.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr uint16_t kWidth = 64;
constexpr uint16_t kHeight = 48;
constexpr size_t kFrameSize = size_t(kWidth) * kHeight;
constexpr int kFrameCount = 40;

// Sets the budget for one test and puts the one before back.
class BudgetScope {
  public:
    explicit BudgetScope(uint64_t bytes) : before_(FrameBudget()) { SetFrameBudget(bytes); }
    ~BudgetScope() { SetFrameBudget(before_); }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

  private:
    uint64_t before_;
};

// A screen recording in small: a striped background drawn once, then a
// square moving across it, each frame coding only the square's rectangle.
std::vector<uint8_t> RecordingBytes() {
    std::vector<Rgb> colours;
    for (int i = 0; i < 8; ++i) {
        colours.push_back({uint8_t(i * 30), uint8_t(255 - i * 30), uint8_t(i * 10)});
    }
    test::GifBuilder gif("GIF89a", kWidth, kHeight, colours);
    std::vector<uint8_t> background(kFrameSize);
    for (size_t i = 0; i < kFrameSize; ++i) {
        background[i] = uint8_t(1 + (i / kWidth) % 4);
    }
    gif.Control(1, 4).Image(0, 0, kWidth, kHeight, background, 3);
    for (int k = 1; k < kFrameCount; ++k) {
        const std::vector<uint8_t> square(64, uint8_t(5 + k % 3));
        gif.Control(1, 4).Image(uint16_t(k % (kWidth - 8)), uint16_t((k * 3) % (kHeight - 8)), 8, 8,
                                square, 3);
    }
    return gif.Bytes();
}

DocumentPtr ReadBytesAsGif(const std::vector<uint8_t>& bytes, ErrorCode* error = nullptr) {
    GifDocument* doc = nullptr;
    const ErrorCode code =
        ReadGifFromMemory(bytes.data(), bytes.size(), "recording.gif", &doc).code;
    if (error != nullptr) {
        *error = code;
    }
    return DocumentPtr(doc);
}

std::vector<std::vector<uint8_t>> FramesOf(const GifDocument& doc) {
    std::vector<std::vector<uint8_t>> frames;
    for (const ImageBlock* image : Images(doc)) {
        const FrameReader frame = ReadFrame(*image);
        frames.emplace_back(frame.Pixels(), frame.Pixels() + frame.Size());
    }
    return frames;
}

ImageBlock* ImageAt(GifDocument& doc, int index) {
    for (ImageBlock* image : Images(doc)) {
        if (index-- == 0) {
            return image;
        }
    }
    return nullptr;
}

std::vector<uint8_t> SavedBytes(GifDocument& doc, const test::TempFolder& folder,
                                const std::string& name) {
    const std::string path = folder.File(name);
    EXPECT_EQ(WriteGif(path.c_str(), &doc).code, kErrNone);
    return test::ReadBytes(path);
}

// Room for a few whole frames, far less than the document's frames whole.
constexpr uint64_t kTinyBudget = 8 * kFrameSize;

TEST(FrameCacheTest, DocumentOverTheBudgetReadsCopiesAndSavesAsTheWholeOne) {
    const std::vector<uint8_t> bytes = RecordingBytes();
    test::TempFolder folder;
    DocumentPtr whole = ReadBytesAsGif(bytes);
    ASSERT_NE(whole, nullptr);
    const auto reference = FramesOf(*whole);
    ASSERT_EQ(reference.size(), size_t(kFrameCount));
    const std::vector<uint8_t> referenceSave = SavedBytes(*whole, folder, "whole.gif");
    whole.reset();

    BudgetScope budget(kTinyBudget);
    ErrorCode error = kErrMemory;
    DocumentPtr packed = ReadBytesAsGif(bytes, &error);
    ASSERT_EQ(error, kErrNone);
    FrameStoreCounts counts = CountStoredFrames();
    EXPECT_GE(counts.packedFrames, size_t(kFrameCount - 8)) << "frames are packed as read";
    EXPECT_LE(counts.wholeBytes + counts.packedBytes, kTinyBudget);

    EXPECT_EQ(FramesOf(*packed), reference) << "every frame reads back unchanged";
    counts = CountStoredFrames();
    EXPECT_LE(counts.wholeBytes + counts.packedBytes, kTinyBudget) << "reading keeps the budget";

    DocumentPtr copy = CopyDocument(*packed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(FramesOf(*copy), reference) << "a copy takes the packed frames as they are";
    copy.reset();

    EXPECT_EQ(SavedBytes(*packed, folder, "packed.gif"), referenceSave);
}

TEST(FrameCacheTest, PaintOnAPackedFrameIsKeptUndoneAndRedone) {
    const std::vector<uint8_t> bytes = RecordingBytes();
    BudgetScope budget(kTinyBudget);
    DocumentPtr doc = ReadBytesAsGif(bytes);
    ASSERT_NE(doc, nullptr);
    const auto original = FramesOf(*doc);
    ImageBlock* target = ImageAt(*doc, 20);
    ASSERT_TRUE(IsFramePacked(*target)) << "frames viewed long ago are packed";

    ChangeHistory history;
    {
        ChangeStep step(history, *doc);
        PixelChangeScope scope(step, {target}, {10, 10, 20, 5});
        const FrameWriter frame = WriteFrame(*target);
        ASSERT_TRUE(frame.Present());
        for (uint32_t y = 10; y < 15; ++y) {
            for (uint32_t x = 10; x < 30; ++x) {
                frame.At(x, y) = 7;
            }
        }
    }
    auto painted = original;
    for (uint32_t y = 10; y < 15; ++y) {
        for (uint32_t x = 10; x < 30; ++x) {
            painted[20][size_t(y) * kWidth + x] = 7;
        }
    }
    // Walking the other frames packs the painted one again.
    EXPECT_EQ(FramesOf(*doc), painted);
    ASSERT_TRUE(IsFramePacked(*target));

    history.Undo(*doc);
    EXPECT_EQ(FramesOf(*doc), original) << "undo on a packed frame";
    ASSERT_TRUE(IsFramePacked(*target));
    history.Redo(*doc);
    EXPECT_EQ(FramesOf(*doc), painted) << "redo on a packed frame";
}

// Frames packed as the rectangle where they differ from a frame viewed
// before them: noise that does not pack, changed in a small square, not at
// all, or everywhere, so that only rectangles keep the frames within budget.
std::vector<uint8_t> NoiseRecordingBytes() {
    std::vector<Rgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    }
    test::GifBuilder gif("GIF89a", kWidth, kHeight, colours);
    uint32_t seed = 777;
    const auto noise = [&seed](std::vector<uint8_t>& pixels) {
        for (uint8_t& pixel : pixels) {
            seed = seed * 1103515245u + 12345u;
            pixel = uint8_t(seed >> 16);
        }
    };
    std::vector<uint8_t> frame(kFrameSize);
    noise(frame);
    for (int k = 0; k < kFrameCount; ++k) {
        if (k % 13 == 12) {
            noise(frame);        // changed everywhere
        } else if (k % 5 != 4) { // every fifth frame repeats the one before
            const uint32_t left = uint32_t(k * 5) % (kWidth - 6);
            const uint32_t top = uint32_t(k * 3) % (kHeight - 6);
            for (uint32_t y = top; y < top + 6; ++y) {
                for (uint32_t x = left; x < left + 6; ++x) {
                    frame[size_t(y) * kWidth + x] = uint8_t(k);
                }
            }
        }
        gif.Control(1, 4).Image(0, 0, kWidth, kHeight, frame, 8);
    }
    return gif.Bytes();
}

TEST(FrameCacheTest, FramesPackedAgainstTheOneBeforeReadBackInAnyOrderAndAfterChanges) {
    const std::vector<uint8_t> bytes = NoiseRecordingBytes();
    DocumentPtr whole = ReadBytesAsGif(bytes);
    ASSERT_NE(whole, nullptr);
    const auto reference = FramesOf(*whole);
    ASSERT_EQ(reference.size(), size_t(kFrameCount));
    whole.reset();

    // Room for 16 frames: noise packed whole would not fit.
    BudgetScope budget(2 * kTinyBudget);
    DocumentPtr doc = ReadBytesAsGif(bytes);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(FramesOf(*doc), reference);
    // Packed whole, the noise would need about a frame each.
    const FrameStoreCounts counts = CountStoredFrames();
    EXPECT_GE(counts.packedFrames, size_t(kFrameCount - 16));
    EXPECT_LT(counts.packedBytes, kFrameSize * kFrameCount / 3)
        << "frames are packed as their changed rectangles";

    std::vector<ImageBlock*> images;
    for (ImageBlock* image : Images(*doc)) {
        images.push_back(image);
    }
    for (size_t k = images.size(); k-- > 0;) {
        const FrameReader frame = ReadFrame(*images[k]);
        ASSERT_TRUE(frame.Present());
        EXPECT_EQ(std::vector<uint8_t>(frame.Pixels(), frame.Pixels() + frame.Size()), reference[k])
            << "frame " << k << " read from the last to the first";
    }

    // Painting a frame in the middle, which the frames after it are packed
    // against, leaves them as they were; so does undoing and redoing it.
    ImageBlock* target = images[20];
    ChangeHistory history;
    {
        ChangeStep step(history, *doc);
        PixelChangeScope scope(step, {target}, {0, 0, kWidth, 4});
        const FrameWriter frame = WriteFrame(*target);
        ASSERT_TRUE(frame.Present());
        std::fill(frame.Pixels(), frame.Pixels() + 4 * kWidth, uint8_t(3));
    }
    auto painted = reference;
    std::fill(painted[20].begin(), painted[20].begin() + 4 * kWidth, uint8_t(3));
    EXPECT_EQ(FramesOf(*doc), painted);
    history.Undo(*doc);
    EXPECT_EQ(FramesOf(*doc), reference) << "undone";
    history.Redo(*doc);
    EXPECT_EQ(FramesOf(*doc), painted) << "redone";

    // Removing frames that others are packed against keeps the others.
    auto kept = painted;
    for (const size_t k : {size_t(31), size_t(30), size_t(20)}) {
        RemoveBlock(doc.get(), images[k]);
        kept.erase(kept.begin() + std::ptrdiff_t(k));
    }
    EXPECT_EQ(FramesOf(*doc), kept) << "after removing frames";
}

// The square RecordingBytes draws in frame k (k >= 1), rows from the bottom.
PixelRect SquareOf(int k) {
    return {k % (kWidth - 8), kHeight - (k * 3) % (kHeight - 8) - 8, 8, 8};
}

std::vector<uint8_t> BoxOf(const std::vector<uint8_t>& frame, PixelRect box) {
    std::vector<uint8_t> pixels;
    for (int32_t y = box.bottom; y < box.bottom + box.height; ++y) {
        const auto row = frame.begin() + std::ptrdiff_t(y) * kWidth + box.left;
        pixels.insert(pixels.end(), row, row + box.width);
    }
    return pixels;
}

bool Inside(PixelRect box, size_t pixel) {
    const int32_t x = int32_t(pixel % kWidth);
    const int32_t y = int32_t(pixel / kWidth);
    return x >= box.left && x < box.left + box.width && y >= box.bottom &&
           y < box.bottom + box.height;
}

TEST(FrameCacheTest, PackedRectanglesAreReadAndRenumberedWithoutUnpackingTheFrames) {
    const std::vector<uint8_t> bytes = RecordingBytes();
    DocumentPtr whole = ReadBytesAsGif(bytes);
    ASSERT_NE(whole, nullptr);
    const auto reference = FramesOf(*whole);
    whole.reset();

    BudgetScope budget(kTinyBudget);
    DocumentPtr doc = ReadBytesAsGif(bytes);
    ASSERT_NE(doc, nullptr);
    // The reader notes where each frame differs from the one before: the
    // frames are equal everywhere else.
    for (int k = 1; k < kFrameCount; ++k) {
        const PixelRect bound = FrameDifferenceBound(*ImageAt(*doc, k), *ImageAt(*doc, k - 1));
        EXPECT_LE(size_t(bound.width) * size_t(bound.height), size_t(64)) << "frame " << k;
        for (size_t pixel = 0; pixel < kFrameSize; ++pixel) {
            if (!Inside(bound, pixel) && reference[k][pixel] != reference[k - 1][pixel]) {
                ADD_FAILURE() << "frame " << k << " differs outside its noted box at " << pixel;
                break;
            }
        }
    }

    // A packed frame gives the square it changed, as the whole frame holds it,
    // and stays packed.
    int readPacked = 0;
    std::vector<uint8_t> box;
    for (int k = 1; k < kFrameCount; ++k) {
        ImageBlock& image = *ImageAt(*doc, k);
        if (IsFramePacked(image) && ReadPackedBox(image, SquareOf(k), box)) {
            EXPECT_EQ(box, BoxOf(reference[k], SquareOf(k))) << "frame " << k;
            EXPECT_TRUE(IsFramePacked(image));
            ++readPacked;
        }
    }
    EXPECT_GE(readPacked, kFrameCount / 2);

    // Renumbering the square of packed frames changes that square alone, in
    // that frame alone.
    uint8_t swap[256];
    for (int i = 0; i < 256; ++i) {
        swap[i] = uint8_t(i ^ 1);
    }
    auto renumbered = reference;
    for (const int k : {5, 12, 13, 30}) {
        ASSERT_TRUE(RenumberFrameBox(*ImageAt(*doc, k), SquareOf(k), swap));
        for (size_t pixel = 0; pixel < kFrameSize; ++pixel) {
            if (Inside(SquareOf(k), pixel)) {
                renumbered[k][pixel] = swap[renumbered[k][pixel]];
            }
        }
    }
    EXPECT_EQ(FramesOf(*doc), renumbered);
    // Written, a frame no longer holds to its note.
    EXPECT_EQ(FrameDifferenceBound(*ImageAt(*doc, 13), *ImageAt(*doc, 12)).width, kWidth);
}

TEST(FrameCacheTest, FramesThatDoNotFitEvenPackedAreRefusedByBudget) {
    // Frames of noise: packing saves nothing, so 30 of them need about 30
    // frames of memory, while the budget holds 6.
    constexpr uint16_t kSide = 64;
    std::vector<Rgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    }
    test::GifBuilder gif("GIF89a", kSide, kSide, colours);
    uint32_t seed = 12345;
    for (int k = 0; k < 30; ++k) {
        std::vector<uint8_t> noise(size_t(kSide) * kSide);
        for (uint8_t& pixel : noise) {
            seed = seed * 1103515245u + 12345u;
            pixel = uint8_t(seed >> 16);
        }
        gif.Control(1, 4).Image(0, 0, kSide, kSide, noise, 8);
    }
    struct Case {
        uint64_t budget;
        ErrorCode error;
    };
    const uint64_t frame = uint64_t(kSide) * kSide;
    // Half a frame: not even the first frame fits, whole or packed.
    for (const Case c : {Case{frame / 2, kErrFrameBudget}, Case{6 * frame, kErrFrameBudget},
                         Case{40 * frame, kErrNone}}) {
        BudgetScope budget(c.budget);
        ErrorCode error = kErrNone;
        DocumentPtr doc = ReadBytesAsGif(gif.Bytes(), &error);
        EXPECT_EQ(error, c.error) << c.budget;
    }
}

} // namespace
} // namespace kv
