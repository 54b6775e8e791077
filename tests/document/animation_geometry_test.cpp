// Crop, quarter turns and mirrors of the whole animation: where each pixel
// lands, where the frames' rectangles go, the canvas that results, and the
// box that "crop to content" takes.

#include "animation_geometry.h"
#include "change_history.h"
#include "change_step.h"
#include "colour_test_documents.h"
#include "document_state.h"
#include "frame_pictures.h"
#include "sequence_edits.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::FromPicture;
using test::ToPicture;

// The default comparison checks all four numbers, so one EXPECT_EQ covers a whole rectangle.
struct Descriptor {
    int left, top, width, height;
    bool operator==(const Descriptor&) const = default;
};

// The four values are 16-bit fields that follow the descriptor's first byte, hence the odd
// offsets.
Descriptor DescriptorOf(const ImageBlock& image) {
    return {GetU16(image.descriptor + 1), GetU16(image.descriptor + 3),
            GetU16(image.descriptor + 5), GetU16(image.descriptor + 7)};
}

// Two frames of 4 x 3: the second has its rectangle (from the top-left) at
// 1,0 of 3 x 2, as a saved file leaves it.
DocumentPtr MakeAnimation() {
    DocumentPtr doc = MakeColourDocument(4, 3);
    AddFrame(doc.get(), FromPicture({"abcd", "efgh", "ijkl"}))->delay = 7;
    ImageBlock* second = AddFrame(doc.get(), FromPicture({"....", ".mn.", "...o"}));
    // Only the descriptor is narrowed; the pixels still cover the whole canvas. The "o" in the
    // bottom row lies outside the rectangle, so a rectangle recomputed from the opaque pixels
    // would not match most of the results expected below.
    PutU16(second->descriptor + 1, 1);
    PutU16(second->descriptor + 5, 3);
    PutU16(second->descriptor + 7, 2);
    second->delay = 9;
    return doc;
}

using Edit = std::function<ErrorCode(ChangeStep&)>;

// One transform with the full-canvas pictures of both frames after it. The size of the first
// picture also gives the canvas size expected.
struct Case {
    const char* name;
    Edit edit;
    std::vector<std::string> first;
    std::vector<std::string> second;
    Descriptor secondRectangle;
};

TEST(AnimationGeometryTest, EveryFrameAndTheCanvasTakeTheTransform) {
    // Rectangles count from the top-left. Turning right moves a pixel at x, y to 2 - y, x on this
    // canvas three rows high, so the rectangle 1,0 of 3 x 2 becomes 1,1 of 2 x 3.
    const Case cases[] = {
        {"crop the middle (box from the bottom)",
         [](ChangeStep& step) {
             // The box is left, bottom, width, height. It keeps columns 1 and 2 of the two lower
             // rows; the second frame's rectangle covers only the upper of these, so it shrinks to
             // 2 x 1.
             return EditCropAnimation(step, {1, 0, 2, 2});
         },
         {"fg", "jk"},
         {"mn", ".."},
         {0, 0, 2, 1}},
        {"turn right",
         [](ChangeStep& step) { return EditRotateAnimation(step, 1); },
         {"iea", "jfb", "kgc", "lhd"},
         {"...", ".m.", ".n.", "o.."},
         {1, 1, 2, 3}},
        {"turn half",
         [](ChangeStep& step) { return EditRotateAnimation(step, 2); },
         {"lkji", "hgfe", "dcba"},
         {"o...", ".nm.", "...."},
         {0, 1, 3, 2}},
        {"turn left",
         [](ChangeStep& step) { return EditRotateAnimation(step, 3); },
         {"dhl", "cgk", "bfj", "aei"},
         {"..o", ".n.", ".m.", "..."},
         {0, 0, 2, 3}},
        {"mirror left to right",
         [](ChangeStep& step) { return EditFlipAnimation(step, true); },
         {"dcba", "hgfe", "lkji"},
         {"....", ".nm.", "o..."},
         {0, 0, 3, 2}},
        {"mirror top to bottom",
         [](ChangeStep& step) { return EditFlipAnimation(step, false); },
         {"ijkl", "efgh", "abcd"},
         {"...o", ".mn.", "...."},
         {1, 1, 3, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPtr doc = MakeAnimation();
        const test::DocumentState opened = test::CaptureDocument(*doc);
        ChangeHistory history;
        {
            // The step must end before the history is counted and undone, hence the block.
            ChangeStep step(history, *doc);
            ASSERT_EQ(test.edit(step), kErrNone);
        }
        ImageBlock* first = static_cast<ImageBlock*>(doc->first);
        ImageBlock* second = static_cast<ImageBlock*>(first->next);
        EXPECT_EQ(ToPicture(*first), test.first);
        EXPECT_EQ(ToPicture(*second), test.second);
        // A quarter turn swaps the sides, so 4 x 3 becomes 3 x 4.
        EXPECT_EQ(doc->canvasWidth, test.first[0].size());
        EXPECT_EQ(doc->canvasHeight, test.first.size());
        // The first frame filled the canvas before and must fill the new one exactly.
        EXPECT_EQ(DescriptorOf(*first),
                  (Descriptor{0, 0, int(doc->canvasWidth), int(doc->canvasHeight)}));
        EXPECT_EQ(DescriptorOf(*second), test.secondRectangle);
        EXPECT_EQ(first->delay, 7);
        EXPECT_EQ(second->delay, 9);
        // Both frames and the canvas change in one step, so a single undo brings the whole
        // animation back.
        ASSERT_EQ(history.UndoCount(), 1u);
        history.Undo(*doc);
        EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
    }
}

// The canvas is 4 x 3. A box starting at column 2 and 3 wide would end at 5, and one starting at
// row 1 and 3 high would end at 4. Only one to three quarter turns are accepted; other numbers are
// refused, not reduced to an equivalent turn.
TEST(AnimationGeometryTest, BadBoxesAndTurnsAreRefusedWithTheDocumentUntouched) {
    const std::pair<const char*, Edit> cases[] = {
        {"empty box",
         [](ChangeStep& s) {
             return EditCropAnimation(s, {0, 0, 0, 2});
         }},
        {"box beyond the right",
         [](ChangeStep& s) {
             return EditCropAnimation(s, {2, 0, 3, 1});
         }},
        {"box beyond the top",
         [](ChangeStep& s) {
             return EditCropAnimation(s, {0, 1, 1, 3});
         }},
        {"box left of the canvas",
         [](ChangeStep& s) {
             return EditCropAnimation(s, {-1, 0, 2, 2});
         }},
        {"no turn", [](ChangeStep& s) { return EditRotateAnimation(s, 0); }},
        {"four turns", [](ChangeStep& s) { return EditRotateAnimation(s, 4); }},
        {"turn back", [](ChangeStep& s) { return EditRotateAnimation(s, -1); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        DocumentPtr doc = MakeAnimation();
        const test::DocumentState opened = test::CaptureDocument(*doc);
        ChangeHistory history;
        ChangeStep step(history, *doc);
        // Any error will do; the test does not fix which one.
        EXPECT_NE(edit(step), kErrNone);
        // The step is still open here, so the comparison shows that the refused edit itself
        // touched nothing.
        EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
    }
}

TEST(AnimationGeometryTest, TheContentBoxHoldsEveryOpaquePixelOfEveryFrame) {
    DocumentPtr doc = MakeColourDocument(6, 5);
    AddFrame(doc.get(), FromPicture({"......", "......", "..a...", "......", "......"}));
    EXPECT_EQ(AnimationContentBox(*doc).width, 1);
    AddFrame(doc.get(), FromPicture({"......", "....b.", "......", ".c....", "......"}));
    // The "b" is at column 4, row 3 from the bottom, and the "c" at column 1, row 1. The box
    // therefore runs over columns 1 to 4 and rows 1 to 3, which is 4 x 3, and the first frame's
    // "a" already lies within it.
    const PixelRect box = AnimationContentBox(*doc);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 1);
    EXPECT_EQ(box.width, 4);
    EXPECT_EQ(box.height, 3);

    ChangeHistory history;
    ChangeStep step(history, *doc);
    // The content box also counts from the bottom, so it can go to the crop unchanged.
    ASSERT_EQ(EditCropAnimation(step, box), kErrNone);
    EXPECT_EQ(ToPicture(*static_cast<ImageBlock*>(doc->last)),
              (std::vector<std::string>{"...b", "....", "c..."}));

    DocumentPtr blank = MakeColourDocument(3, 3);
    // Every pixel is entry 0, which counts as transparent, so there is no content to enclose and
    // the box comes back empty.
    AddFrame(blank.get(), std::vector<uint8_t>(9, 0));
    EXPECT_TRUE(AnimationContentBox(*blank).empty());
}

} // namespace
} // namespace kv
