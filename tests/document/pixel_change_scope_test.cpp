// Recording the pixels an unaware painting function changes: only the
// rectangle that changed in each frame is kept.

#include "change_history.h"
#include "change_step.h"
#include "colour_test_documents.h"
#include "frame_access.h"
#include "pixel_change_scope.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kv {
namespace {

constexpr uint32_t kSide = 16;

struct Fixture {
    DocumentPtr doc = MakeColourDocument(kSide, kSide);
    ImageBlock* first = AddFrame(doc.get(), std::vector<uint8_t>(kSide* kSide, 1));
    ImageBlock* second = AddFrame(doc.get(), std::vector<uint8_t>(kSide* kSide, 1));
    ChangeHistory history;

    // One step over both frames and the whole canvas that sets the given
    // pixels of the first frame (to the value they have, for "no change").
    size_t StepBytes(const std::vector<std::pair<int, int>>& pixels, uint8_t value) {
        const size_t before = history.MemoryUsed();
        ChangeStep step(history, *doc);
        PixelChangeScope scope(step, {first, second}, {-5, -5, 100, 100});
        for (auto [x, y] : pixels) {
            first->pixels[size_t(y) * kSide + size_t(x)] = value;
        }
        scope.Commit();
        step.Commit();
        return history.MemoryUsed() - before;
    }
};

TEST(PixelChangeScopeTest, KeepsOnlyTheChangedRectangleOfTheChangedFrames) {
    Fixture fixture;
    const size_t onePixel = fixture.StepBytes({{7, 7}}, 2);
    // Two pixels 3 columns and 4 rows apart: a 4 x 5 rectangle, the second
    // frame left out.
    const size_t twoPixels = fixture.StepBytes({{2, 3}, {5, 7}}, 3);
    EXPECT_EQ(twoPixels - onePixel, 4u * 5u - 1u);
    EXPECT_EQ(fixture.history.UndoCount(), 2u);

    EXPECT_EQ(fixture.StepBytes({{2, 3}}, 3), 0u) << "writing the same values records nothing";
    EXPECT_EQ(fixture.history.UndoCount(), 2u);

    fixture.history.Undo(*fixture.doc);
    const FrameReader frame = ReadFrame(*fixture.first);
    EXPECT_EQ(frame.At(2, 3), 1);
    EXPECT_EQ(frame.At(5, 7), 1);
    EXPECT_EQ(frame.At(7, 7), 2) << "the earlier step stays";
}

} // namespace
} // namespace kv
