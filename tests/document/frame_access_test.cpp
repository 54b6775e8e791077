#include "colour_test_documents.h"
#include "frame_access.h"

#include <gtest/gtest.h>
#include <utility>

namespace kv {
namespace {

// Rows count from the bottom and are the frame's width apart; what a writer
// changes is what the frame holds and what a reader then sees.
TEST(FrameAccessTest, ViewsAddressRowsBottomUpAndWriteThrough) {
    DocumentPtr doc = MakeColourDocument(3, 2);
    ImageBlock* image = AddFrame(doc.get(), {0, 1, 2, 3, 4, 5});
    {
        const FrameReader frame = ReadFrame(*image);
        ASSERT_TRUE(frame.Present());
        EXPECT_EQ(frame.Width(), 3u);
        EXPECT_EQ(frame.Height(), 2u);
        EXPECT_EQ(frame.Size(), 6u);
        EXPECT_EQ(frame.Row(1)[0], 3);
        EXPECT_EQ(frame.At(2, 0), 2);
        EXPECT_EQ(frame.At(1, 1), 4);
    }
    {
        const FrameWriter frame = WriteFrame(*image);
        frame.At(2, 1) = 9;
        frame.Row(0)[0] = 7;
    }
    EXPECT_EQ(Pixels(image), (std::vector<uint8_t>{7, 1, 2, 3, 4, 9}));
}

// No image, or an image without a buffer, gives a view of no frame; a view
// moved away from leaves no frame behind.
TEST(FrameAccessTest, AbsentFramesAndMovedViews) {
    EXPECT_FALSE(ReadFrame(static_cast<const ImageBlock*>(nullptr)).Present());
    BlockPtr<ImageBlock> bare(NewImageBlock());
    EXPECT_FALSE(ReadFrame(*bare).Present());
    EXPECT_FALSE(WriteFrame(*bare).Present());

    DocumentPtr doc = MakeColourDocument(2, 1);
    ImageBlock* image = AddFrame(doc.get(), {5, 6});
    FrameReader first = ReadFrame(*image);
    FrameReader second = std::move(first);
    EXPECT_FALSE(first.Present()); // NOLINT(bugprone-use-after-move): what a move leaves
    ASSERT_TRUE(second.Present());
    EXPECT_EQ(second.At(1, 0), 6);
}

} // namespace
} // namespace kv
