// The sequence operations on a small animation: the frames and delays each
// leaves, the input each refuses with the document untouched, and that one
// undo takes an operation back whole.

#include "change_history.h"
#include "change_step.h"
#include "colour_test_documents.h"
#include "document_state.h"
#include "frame_access.h"
#include "sequence_edits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace kv {
namespace {

// A frame as the table sees it: the index its pixels are filled with, and
// its delay.
struct Frame {
    uint8_t id;
    uint16_t delay;
    bool operator==(const Frame&) const = default;
};

// GoogleTest prints a Frame through this when a comparison fails, so {2, 20} shows as 2:20. The
// cast is needed because a uint8_t would be streamed as a character.
std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    return out << int(frame.id) << ":" << frame.delay;
}

// Each frame is a solid 3 by 2 picture, six pixels of one index, so FramesOf can tell the frames
// apart later by reading pixels alone.
DocumentPtr MakeAnimation(const std::vector<Frame>& frames) {
    DocumentPtr doc = MakeColourDocument(3, 2);
    for (int i = 1; i < 16; ++i) {
        // Indices 1 to 15 get distinct colours, so frames with different ids differ in colour as
        // well as in index. At 15 the values are 240, 15 and 120; a 16th step would wrap red back
        // to 0.
        doc->globalColours[i] = Rgb{uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(8 * i)};
    }
    for (const Frame& frame : frames) {
        ImageBlock* image = AddFrame(doc.get(), std::vector<uint8_t>(6, frame.id));
        // GIF keeps a frame's delay in its graphic control extension, so the frame is marked as
        // having one along with the delay.
        image->hasControl = 1;
        image->delay = frame.delay;
    }
    // A comment between the first two frames, which the operations leave in place.
    InsertBlock(doc.get(), NewCommentBlock(), doc->first);
    return doc;
}

// Reads the document back into the form MakeAnimation took, so the two lists compare directly. The
// first pixel stands for the whole frame, which holds only because the loop checks the others
// against it.
std::vector<Frame> FramesOf(const GifDocument& doc) {
    std::vector<Frame> frames;
    for (const ImageBlock* image : Images(doc)) {
        const FrameReader pixels = ReadFrame(*image);
        for (size_t i = 1; i < pixels.Size(); ++i) {
            EXPECT_EQ(pixels.Pixels()[i], pixels.Pixels()[0]) << "a frame was mixed up";
        }
        frames.push_back({pixels.Pixels()[0], image->delay});
    }
    return frames;
}

// Turns positions into the document's own image pointers, in the order given. Positions are not
// range checked, so a table row must stay within its frames. An empty list gives an empty choice,
// which the operations take as the whole animation.
std::vector<ImageBlock*> Pick(GifDocument& doc, const std::vector<int>& positions) {
    std::vector<ImageBlock*> all;
    for (ImageBlock* image : Images(doc)) {
        all.push_back(image);
    }
    std::vector<ImageBlock*> picked;
    for (const int position : positions) {
        picked.push_back(all[size_t(position)]);
    }
    return picked;
}

using Operation = std::function<ErrorCode(ChangeStep&, const std::vector<ImageBlock*>&)>;

Operation Delete() {
    return EditDeleteFrames;
}
Operation Keep() {
    return EditKeepFrames;
}
Operation Reverse() {
    return EditReverseFrames;
}
Operation Yoyo() {
    return EditYoyoFrames;
}
// The factor is captured by value because the operation runs long after this call has returned.
Operation Speed(double factor) {
    return [factor](ChangeStep& step, const std::vector<ImageBlock*>& frames) {
        return EditSpeedFrames(step, frames, factor);
    };
}
Operation Delays(uint16_t delay) {
    return [delay](ChangeStep& step, const std::vector<ImageBlock*>& frames) {
        return EditSetFrameDelays(step, frames, delay);
    };
}
Operation Dedupe(DuplicateTolerance tolerance = {}) {
    return [tolerance](ChangeStep& step, const std::vector<ImageBlock*>& frames) {
        return EditRemoveDuplicateFrames(step, frames, tolerance);
    };
}

struct Case {
    const char* name;
    std::vector<Frame> before;
    std::vector<int> chosen; // positions; none: every frame
    Operation operation;
    ErrorCode result;
    std::vector<Frame> after; // ignored when refused: the document must not change
};

// Each delay is ten times its id, so a frame that moved without its delay, or took a neighbour's,
// shows in the comparison.
const std::vector<Frame> kFour{{1, 10}, {2, 20}, {3, 30}, {4, 40}};

// Each row gets a fresh document and history. A refused row must equal the snapshot taken at the
// start; an accepted one must give the listed frames, then survive one undo and one redo.
TEST(SequenceEditsTest, EachOperationLeavesTheseFramesAndDelaysAndUndoesWhole) {
    // Speed rounds the running total, not each delay: at speed 2, delays of 5 end at 2.5, 5, 7.5
    // and 10, rounded to 3, 5, 8 and 10, hence 3, 2, 3, 2. At speed 10 the total is 10.8, so 11;
    // two frames held at 2 leave 7 for the last. Dedupe joins neighbours only: 10 + 20 gives 30,
    // while the last frame of id 1 stays because id 2 lies between. 60000 + 6000 would pass 65535,
    // so that pair stays apart and the 10 joins the 6000.
    const Case cases[] = {
        {"delete two", kFour, {1, 2}, Delete(), kErrNone, {{1, 10}, {4, 40}}},
        {"delete the first", kFour, {0}, Delete(), kErrNone, {{2, 20}, {3, 30}, {4, 40}}},
        {"delete every frame", kFour, {}, Delete(), kErrNoFrames, {}},
        {"delete every frame named", kFour, {0, 1, 2, 3}, Delete(), kErrNoFrames, {}},
        {"keep two", kFour, {1, 2}, Keep(), kErrNone, {{2, 20}, {3, 30}}},
        {"keep all", kFour, {}, Keep(), kErrNone, kFour},
        {"reverse all", kFour, {}, Reverse(), kErrNone, {{4, 40}, {3, 30}, {2, 20}, {1, 10}}},
        {"reverse a choice with a gap",
         kFour,
         {0, 2, 3},
         Reverse(),
         kErrNone,
         {{4, 40}, {2, 20}, {3, 30}, {1, 10}}},
        {"yo-yo all",
         kFour,
         {},
         Yoyo(),
         kErrNone,
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {3, 30}, {2, 20}}},
        {"yo-yo the last three",
         kFour,
         {1, 2, 3},
         Yoyo(),
         kErrNone,
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {3, 30}}},
        {"yo-yo two frames adds nothing", kFour, {2, 3}, Yoyo(), kErrNone, kFour},
        {"speed 2 carries the halves",
         {{1, 5}, {2, 5}, {3, 5}, {4, 5}},
         {},
         Speed(2),
         kErrNone,
         {{1, 3}, {2, 2}, {3, 3}, {4, 2}}},
        {"speed 3 keeps the total",
         {{1, 10}, {2, 10}, {3, 10}},
         {},
         Speed(3),
         kErrNone,
         {{1, 3}, {2, 4}, {3, 3}}},
        {"speed 0.5 slows down",
         kFour,
         {},
         Speed(0.5),
         kErrNone,
         {{1, 20}, {2, 40}, {3, 60}, {4, 80}}},
        {"speed of a choice",
         kFour,
         {1, 3},
         Speed(4),
         kErrNone,
         {{1, 10}, {2, 5}, {3, 30}, {4, 10}}},
        {"speed never below 2 hundredths, the excess taken back later",
         {{1, 4}, {2, 4}, {3, 100}},
         {},
         Speed(10),
         kErrNone,
         {{1, 2}, {2, 2}, {3, 7}}},
        {"speed 0", kFour, {}, Speed(0), kErrSpeedFactor, {}},
        {"speed below 0", kFour, {}, Speed(-2), kErrSpeedFactor, {}},
        {"speed not a number", kFour, {}, Speed(std::nan("")), kErrSpeedFactor, {}},
        {"speed infinite",
         kFour,
         {},
         Speed(std::numeric_limits<double>::infinity()),
         kErrSpeedFactor,
         {}},
        {"set delays", kFour, {0, 2}, Delays(7), kErrNone, {{1, 7}, {2, 20}, {3, 7}, {4, 40}}},
        {"set delays below 2", kFour, {}, Delays(0), kErrNone, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"dedupe keeps the total time",
         {{1, 10}, {1, 20}, {2, 5}, {2, 5}, {2, 1}, {1, 3}},
         {},
         Dedupe(),
         kErrNone,
         {{1, 30}, {2, 11}, {1, 3}}},
        {"dedupe merges only into a chosen frame before",
         {{1, 10}, {1, 20}, {1, 30}, {1, 40}},
         {1, 2},
         Dedupe(),
         kErrNone,
         {{1, 10}, {1, 50}, {1, 40}}},
        {"dedupe never overflows a delay",
         {{1, 60000}, {1, 6000}, {1, 10}},
         {},
         Dedupe(),
         kErrNone,
         {{1, 60000}, {1, 6010}}},
        {"dedupe with a tolerance out of range", kFour, {}, Dedupe({101, 0}), kErrTolerance, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPtr doc = MakeAnimation(test.before);
        const test::DocumentState opened = test::CaptureDocument(*doc);
        ChangeHistory history;
        {
            // The inner scope ends the step before the history is used for undo and redo below.
            ChangeStep step(history, *doc);
            EXPECT_EQ(test.operation(step, Pick(*doc, test.chosen)), test.result);
            // The commit has to succeed after a refusal too, when there is nothing to keep.
            EXPECT_TRUE(step.Commit());
        }
        if (test.result != kErrNone) {
            EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
            continue;
        }
        EXPECT_EQ(FramesOf(*doc), test.after);
        // FramesOf looks at images only, so losing or doubling the comment block would pass
        // unnoticed without this count.
        EXPECT_EQ(std::count_if(Blocks(*doc).begin(), Blocks(*doc).end(),
                                [](const Block* block) { return block->kind == kCommentBlock; }),
                  1)
            << "the comment went";
        const test::DocumentState edited = test::CaptureDocument(*doc);
        // Some accepted operations change nothing, such as keeping all frames or a yo-yo of two.
        // These may leave the history empty, but then the expected frames must equal the starting
        // ones.
        if (history.CanUndo()) {
            EXPECT_EQ(history.UndoCount(), 1u);
            history.Undo(*doc);
            EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
            history.Redo(*doc);
            EXPECT_EQ(test::Difference(edited, test::CaptureDocument(*doc)), "");
        } else {
            EXPECT_EQ(test.after, test.before) << "a change was not recorded";
        }
    }
}

TEST(SequenceEditsTest, AFrameOfAnotherDocumentIsRefused) {
    DocumentPtr doc = MakeAnimation(kFour);
    DocumentPtr other = MakeAnimation(kFour);
    ChangeHistory history;
    ChangeStep step(history, *doc);
    // One frame is the document's own and one is not, so a check of the first pointer alone would
    // let the choice through.
    const std::vector<ImageBlock*> foreign{Pick(*doc, {0})[0], Pick(*other, {1})[0]};
    EXPECT_EQ(EditDeleteFrames(step, foreign), kErrFrameChoice);
    EXPECT_EQ(EditReverseFrames(step, foreign), kErrFrameChoice);
    // The document's own frame in the choice must also be untouched: the refusal covers the whole
    // choice, not just the foreign part.
    EXPECT_EQ(FramesOf(*doc), kFour);
}

TEST(SequenceEditsTest, AHistoryThatKeepsNothingStillGetsTheEditDone) {
    DocumentPtr doc = MakeAnimation({{1, 10}, {1, 10}, {2, 10}, {3, 10}});
    // With a limit of 0 the history has no room for a step, so the edits have to work without
    // being recorded.
    ChangeHistory history(0);
    ChangeStep step(history, *doc);
    // The three edits share one step and build on each other. Dedupe turns the two frames of id 1
    // into one with delay 20, the yo-yo appends id 2 again after id 3, and the rotation turns the
    // 3 by 2 canvas into one 2 wide.
    ASSERT_EQ(EditRemoveDuplicateFrames(step, {}, {}), kErrNone);
    ASSERT_EQ(EditYoyoFrames(step, {}), kErrNone);
    ASSERT_EQ(EditRotateAnimation(step, 1), kErrNone);
    EXPECT_FALSE(step.Recorded());
    EXPECT_EQ(FramesOf(*doc), (std::vector<Frame>{{1, 20}, {2, 10}, {3, 10}, {2, 10}}));
    EXPECT_EQ(doc->canvasWidth, 2u);
    // Frames were removed, added and rewritten with no undo record, so the block links are checked
    // as well as the contents.
    EXPECT_TRUE(test::CaptureDocument(*doc).linksHold);
}

} // namespace
} // namespace kv
