#include "frame_store.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

bool AllBytesAre(const uint8_t* frame, size_t size, uint8_t value) {
    return std::all_of(frame, frame + size, [value](uint8_t byte) { return byte == value; });
}

TEST(FrameStoreTest, FramesAreZeroedKeptApartAndOutliveTheFramesReleasedAroundThem) {
    // Small frames, enough screen-size frames to fill more than one shared
    // allocation, and one frame larger than a shared allocation.
    std::vector<size_t> sizes = {1, 4096, size_t(40) << 20};
    for (int i = 0; i < 150; ++i) {
        sizes.push_back(800 * 600 + size_t(i));
    }
    std::vector<uint8_t*> frames;
    for (size_t i = 0; i < sizes.size(); ++i) {
        uint8_t* frame = AllocateFrame(sizes[i]);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(AllBytesAre(frame, sizes[i], 0)) << "frame " << i;
        std::fill(frame, frame + sizes[i], uint8_t(i + 1));
        frames.push_back(frame);
    }
    // Every other frame released: the rest keep their pixels, and new frames
    // come zeroed again.
    for (size_t i = 0; i < frames.size(); i += 2) {
        ReleaseFrame(frames[i]);
        frames[i] = nullptr;
    }
    for (size_t i = 1; i < frames.size(); i += 2) {
        EXPECT_TRUE(AllBytesAre(frames[i], sizes[i], uint8_t(i + 1))) << "frame " << i;
    }
    for (size_t i = 0; i < frames.size(); i += 2) {
        frames[i] = AllocateFrame(sizes[i]);
        ASSERT_NE(frames[i], nullptr);
        EXPECT_TRUE(AllBytesAre(frames[i], sizes[i], 0)) << "frame " << i;
        std::fill(frames[i], frames[i] + sizes[i], uint8_t(i + 1));
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(AllBytesAre(frames[i], sizes[i], uint8_t(i + 1))) << "frame " << i;
    }
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        ReleaseFrame(*frame);
    }
}

TEST(FrameStoreTest, FramesMadeElsewhereAreReleasedToo) {
    // Frames of edits come from malloc; releasing them must free them (the
    // sanitizer build reports a leak otherwise), and none is no frame.
    ReleaseFrame(static_cast<uint8_t*>(std::malloc(300000)));
    ReleaseFrame(static_cast<uint8_t*>(std::calloc(16, 1)));
    ReleaseFrame(nullptr);
}

} // namespace
} // namespace kv
