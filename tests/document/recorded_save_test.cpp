// Saving rearranges the document (frame rectangles, palette order, pixel
// numbers); undo and redo must still give back every earlier state exactly.

#include "change_history.h"
#include "change_step.h"
#include "colour_test_documents.h"
#include "document_edits.h"
#include "document_state.h"
#include "frame_range.h"
#include "recorded_save.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// A small document is edited, saved, edited again and then walked back and forth through its
// history, with a full snapshot compared at each stop. The save itself alters the document in
// memory, so the history has to carry that change along with the edits. The order matters: each
// snapshot is taken before the next operation, and the modified flag is checked against the saved
// state on the way.
constexpr uint32_t kSide = 6;

// Two frames whose colours are used in an order the writer will change:
// entry 1 is rare, entry 3 common.
DocumentPtr MakeDocument() {
    DocumentPtr doc = MakeColourDocument(kSide, kSide);
    for (int i = 1; i <= 4; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(60 * i), uint8_t(255 - 60 * i), 9};
    }
    std::vector<uint8_t> first(kSide * kSide, 3), second(kSide * kSide, 3);
    // Over both frames entry 3 is used 68 times, entry 2 twice, and entries 1 and 4 once each. The
    // frames differ at just four positions: 0, 7, 8 and 20.
    first[0] = 1;
    first[7] = 2;
    first[8] = 2;
    second[20] = 4;
    AddFrame(doc.get(), first);
    AddFrame(doc.get(), second);
    return doc;
}

// Recounting first, which updates the document itself, keeps stale colour counts from showing up
// as differences between two snapshots.
test::DocumentState Shown(GifDocument& doc) {
    RecountColours(&doc);
    return test::CaptureDocument(doc);
}

TEST(RecordedSaveTest, UndoAndRedoReachEveryStateAcrossASave) {
    for (const GifWriteMode mode : {GifWriteMode::kUnchangedTransparent, GifWriteMode::kExact}) {
        SCOPED_TRACE(mode == GifWriteMode::kExact ? "exact" : "unchanged pixels transparent");
        test::TempFolder folder;
        DocumentPtr doc = MakeDocument();
        ChangeHistory history;
        const test::DocumentState original = Shown(*doc);
        // Counts along the block list from its start and casts without a check, so the index must
        // name a frame. The lookup is repeated for each edit, so no block pointer is carried
        // across the save.
        auto image = [&doc](int index) {
            Block* block = doc->first;
            while (index-- > 0) {
                block = block->next;
            }
            return static_cast<ImageBlock*>(block);
        };
        {
            // The inner braces end the step before the next snapshot is taken or the history is
            // used again.
            ChangeStep step(history, *doc);
            EXPECT_EQ(EditRotateRegion(step, image(0), kRangeAll, {0, 0, 3, 2}, {3, 3}, {0, 1}),
                      kErrNone);
        }
        const test::DocumentState beforeSave = Shown(*doc);
        ASSERT_EQ(WriteGifRecorded(history, folder.File("saved.gif").c_str(), doc.get(), mode).code,
                  kErrNone);
        const test::DocumentState saved = Shown(*doc);
        // If the save changed nothing, the undo checks below would pass without testing how its
        // changes are recorded.
        ASSERT_NE(test::Difference(beforeSave, saved), "") << "the save must rearrange something";
        EXPECT_FALSE(history.IsModified());

        {
            ChangeStep step(history, *doc);
            EXPECT_EQ(
                EditRotateRegion(step, image(1), kRangeCurrent, {1, 1, 2, 4}, {2, 2}, {-1, 0}),
                kErrNone);
        }
        const test::DocumentState edited = Shown(*doc);
        EXPECT_TRUE(history.IsModified());

        history.Undo(*doc);
        EXPECT_EQ(test::Difference(saved, Shown(*doc)), "");
        EXPECT_FALSE(history.IsModified());
        // One undo leads from the saved state straight to the original, without a stop at the
        // state before saving: the save's rearrangement goes back together with the first edit.
        // The original differs from what was saved, so the document counts as modified again.
        history.Undo(*doc);
        EXPECT_EQ(test::Difference(original, Shown(*doc)), "");
        EXPECT_TRUE(history.IsModified());

        // Redo likewise brings back the first edit and the rearrangement in one go.
        history.Redo(*doc);
        EXPECT_EQ(test::Difference(saved, Shown(*doc)), "");
        EXPECT_FALSE(history.IsModified());
        history.Redo(*doc);
        EXPECT_EQ(test::Difference(edited, Shown(*doc)), "");
    }
}

} // namespace
} // namespace kv
