// Recorded edits: whatever sequence of them a user makes, undoing them all
// gives back the document exactly, and redoing them all gives back the
// edited one, block identities included.

#include "change_history.h"
#include "change_step.h"
#include "colour.h"
#include "colour_test_documents.h"
#include "document_edits.h"
#include "document_state.h"
#include "frame_range.h"
#include "pixel_change_scope.h"
#include "sequence_edits.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// Small enough to follow by hand, at 30 pixels a frame, and with unequal sides so that a mix-up of
// width and height shows.
constexpr uint32_t kWidth = 6;
constexpr uint32_t kHeight = 5;

// Replaces whatever the buffer held and frees it, so an edit has to record the block first or undo
// could not bring the old text back. An empty text leaves a null pointer with length and capacity
// 0; any other text gets one spare zero byte.
void SetBuffer(DataBuffer& buffer, const std::string& text) {
    std::free(buffer.data);
    buffer.data = nullptr;
    buffer.length = int32_t(text.size());
    buffer.capacity = text.empty() ? 0 : int32_t(text.size() + 1);
    if (!text.empty()) {
        buffer.data = static_cast<uint8_t*>(std::calloc(text.size() + 1, 1));
        std::memcpy(buffer.data, text.data(), text.size());
    }
}

// Steps of 7 modulo 12 reach all the values 1 to 12 within any twelve neighbouring pixels, and the
// seed shifts the sequence so that frames differ. Seed 0 begins 1, 8, 3, 10 before its first pixel
// is cleared; seed 1 begins 6, 1, 8 before its second is.
std::vector<uint8_t> Pattern(int seed) {
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(1 + (i * 7 + size_t(seed) * 5) % 12);
    }
    pixels[size_t(seed)] = 0; // a transparent pixel in each frame
    return pixels;
}

// Three frames, a comment after the first, an application extension after
// the second and a plain-text extension at the end; twelve colours in use,
// some of them close to others.
DocumentPtr MakeDocument() {
    DocumentPtr doc = MakeColourDocument(kWidth, kHeight);
    // Red rises and blue falls by 20 from one entry to the next, and green is 200 except at
    // multiples of 3. Entry 2 is (40, 200, 215), entry 3 is (60, 63, 195).
    for (int i = 1; i <= 12; ++i) {
        doc->globalColours[i] =
            Rgb{uint8_t(20 * i), uint8_t(i % 3 == 0 ? 20 * i + 3 : 200), uint8_t(255 - 20 * i)};
    }
    for (int frame = 0; frame < 3; ++frame) {
        ImageBlock* image = AddFrame(doc.get(), Pattern(frame));
        image->hasControl = 1;
        image->delay = uint16_t(10 * (frame + 1));
        if (frame == 0) {
            // doc->last is the frame just added, so the comment lands directly behind it. The
            // finished list is frame, comment, frame, application, frame, plain text.
            CommentBlock* comment = NewCommentBlock();
            SetBuffer(comment->text, "made for the history");
            InsertBlock(doc.get(), comment, doc->last);
        } else if (frame == 1) {
            ApplicationBlock* application = NewApplicationBlock();
            std::memcpy(application->identifier, "KVTESTAP", 8);
            SetBuffer(application->data, "\x01\x02\x03");
            InsertBlock(doc.get(), application, doc->last);
        }
    }
    PlainTextBlock* text = NewPlainTextBlock();
    SetBuffer(text->text, "caption");
    InsertBlock(doc.get(), text, doc->last);
    // The keys have to come first, because the contrast entries are chosen by comparing keys.
    RecomputeColourKeys(doc.get());
    UpdateContrastIndex(doc.get());
    return doc;
}

// Counts blocks of all kinds and doesn't check for the end, so index must be below the number of
// blocks.
Block* BlockAt(GifDocument& doc, int index) {
    Block* block = doc.first;
    while (index-- > 0) {
        block = block->next;
    }
    return block;
}

// Counts images alone, so the index is a frame number; past the last frame the result is null.
ImageBlock* ImageAt(GifDocument& doc, int index) {
    for (ImageBlock* image : Images(doc)) {
        if (index-- == 0) {
            return image;
        }
    }
    return nullptr;
}

// The cast relies on the caller naming the type that belongs to the kind; nothing here checks that
// the two match.
template <typename T> T* FirstOfKind(GifDocument& doc, uint8_t kind) {
    for (Block* block = doc.first; block != nullptr; block = block->next) {
        if (block->kind == kind) {
            return static_cast<T*>(block);
        }
    }
    return nullptr;
}

// Returns an unlinked block that the caller passes on to EditInsertBlock. Local colours and fields
// such as disposal are not carried over, which is enough for the frames MakeDocument builds. The
// pixels get an allocation of their own, so painting on the duplicate leaves the source alone.
ImageBlock* Duplicate(const ImageBlock& source) {
    ImageBlock* copy = NewImageBlock();
    std::memcpy(copy->descriptor, source.descriptor, kDescriptorSize);
    std::memcpy(copy->control, source.control, kControlSize);
    copy->hasControl = source.hasControl;
    copy->delay = source.delay;
    copy->bufferWidth = source.bufferWidth;
    copy->bufferHeight = source.bufferHeight;
    const size_t size = size_t(source.bufferWidth) * source.bufferHeight;
    copy->pixels = static_cast<uint8_t*>(std::malloc(size));
    std::memcpy(copy->pixels, source.pixels, size);
    return copy;
}

using Edit = std::function<void(ChangeStep&)>;
// An edit looks up its blocks through the step's document when it runs, never earlier. That lets
// one edit serve in several sequences and act on whatever the edits before it left behind. The
// name appears in failure messages.
struct NamedEdit {
    const char* name;
    Edit apply;
};

// A null predecessor puts the block at the head of the list.
const NamedEdit kInsertComment{"insert a comment at the head", [](ChangeStep& step) {
                                   CommentBlock* comment = NewCommentBlock();
                                   SetBuffer(comment->text, "new");
                                   EditInsertBlock(step, comment, nullptr);
                               }};
// The source is also the predecessor, so the duplicate follows it directly.
const NamedEdit kDuplicateFrame{"duplicate frame 1", [](ChangeStep& step) {
                                    ImageBlock* source = ImageAt(step.document(), 1);
                                    EditInsertBlock(step, Duplicate(*source), source);
                                }};
const NamedEdit kRemoveFrame{
    "remove frame 1", [](ChangeStep& step) { EditRemoveBlock(step, ImageAt(step.document(), 1)); }};
const NamedEdit kRemoveComment{
    "remove the comment", [](ChangeStep& step) {
        EditRemoveBlock(step, FirstOfKind<CommentBlock>(step.document(), kCommentBlock));
    }};
// Block 1 must have a successor, so the list needs at least three blocks at this point.
const NamedEdit kMoveDown{"move block 1 down", [](ChangeStep& step) {
                              Block* block = BlockAt(step.document(), 1);
                              EditSwapBlocks(step, block, block->next);
                          }};
// Swapping the ends changes first and last as well as the links, unlike a swap in the middle.
const NamedEdit kSwapEnds{"swap the first and last blocks", [](ChangeStep& step) {
                              EditSwapBlocks(step, step.document().first, step.document().last);
                          }};
const NamedEdit kReduceByCount{"reduce by count",
                               [](ChangeStep& step) { EditReduceByCount(step, 6); }};
const NamedEdit kReduceByTolerance{
    "reduce by tolerance", [](ChangeStep& step) { EditReduceByTolerance(step, 0xC0, 0xC0, 0xC0); }};
// Entry i becomes (i, 255 - i, i / 2), so entry 10 is (10, 245, 5) and the whole table is
// replaced.
const NamedEdit kLoadPalette{"load a palette", [](ChangeStep& step) {
                                 Rgb colours[256];
                                 for (int i = 0; i < 256; ++i) {
                                     colours[i] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
                                 }
                                 EditPalette(step, colours);
                             }};
const NamedEdit kRotateAll{"quarter turn in every frame", [](ChangeStep& step) {
                               EXPECT_EQ(EditRotateRegion(step, ImageAt(step.document(), 1),
                                                          kRangeAll, {1, 1, 3, 2}, {3, 2}, {0, 1}),
                                         kErrNone);
                           }};
const NamedEdit kRotateOutward{
    "turn reaching beyond the canvas, frames before", [](ChangeStep& step) {
        EXPECT_EQ(EditRotateRegion(step, ImageAt(step.document(), 1), kRangePreceding,
                                   {-1, 0, 4, 3}, {5, 4}, {-1, 1}),
                  kErrNone);
    }};
// Goes from 6 x 5 to 8 x 7 in the first use, so the frames need larger pixel buffers and undo has
// to bring back the old ones.
const NamedEdit kGrowCanvas{"grow the canvas", [](ChangeStep& step) {
                                EXPECT_EQ(EditCanvasSize(step, 8, 7, 0), kErrNone);
                            }};
const NamedEdit kShrinkCanvas{"shrink the canvas rescaling", [](ChangeStep& step) {
                                  EXPECT_EQ(EditCanvasSize(step, 4, 3, 1), kErrNone);
                              }};
const NamedEdit kImageProperties{"image properties", [](ChangeStep& step) {
                                     ImageBlock* image = ImageAt(step.document(), 0);
                                     // Recording comes before the first write, because the old
                                     // values can't be recovered once they are overwritten. The
                                     // edits of block fields below follow the same order.
                                     RecordBlockFields(step, image);
                                     image->delay = 77;
                                     image->disposal = 8;
                                     image->userInput = 2;
                                     // Flipping the bit, and not setting it, guarantees a change
                                     // whatever the flag was.
                                     image->control[kControlFlags] ^= 1;
                                     PutU16(image->descriptor + 1, 3);
                                 }};
const NamedEdit kApplicationData{"application extension data", [](ChangeStep& step) {
                                     auto* application = FirstOfKind<ApplicationBlock>(
                                         step.document(), kApplicationBlock);
                                     RecordBlockFields(step, application);
                                     std::memcpy(application->identifier, "CHANGED!", 8);
                                     // The new text is longer than the old data, so the buffer
                                     // itself is replaced and undo must restore pointer, length
                                     // and capacity together.
                                     SetBuffer(application->data, "a longer buffer than before");
                                 }};
const NamedEdit kEmptyComment{"comment emptied", [](ChangeStep& step) {
                                  auto* comment =
                                      FirstOfKind<CommentBlock>(step.document(), kCommentBlock);
                                  RecordBlockFields(step, comment);
                                  // Leaves the comment with a null buffer, a state that redo has
                                  // to reproduce as well.
                                  SetBuffer(comment->text, "");
                              }};
const NamedEdit kPlainTextFields{"plain text properties", [](ChangeStep& step) {
                                     auto* text = FirstOfKind<PlainTextBlock>(step.document(),
                                                                              kPlainTextBlock);
                                     RecordBlockFields(step, text);
                                     text->cellWidth = 9;
                                     PutU16(text->gridLeft, 2);
                                     SetBuffer(text->text, "another caption");
                                 }};
const NamedEdit kDocumentProperties{"document properties", [](ChangeStep& step) {
                                        GifDocument& doc = step.document();
                                        // Covers the loop extension bytes too, so it must run
                                        // before any of the fields below is set.
                                        RecordDocumentFields(step);
                                        doc.aspectRatio = 49;
                                        doc.hasLoop = 1;
                                        doc.loopExtension[16] = 1;
                                        PutU16(doc.loopExtension + 17, 5);
                                    }};
// An insertion, painted pixels and a swap share one step, so a single undo has to take back all
// three. The painted frame is the one just inserted, which makes the order of undoing matter.
const NamedEdit kSeveralAtOnce{"one action of several changes", [](ChangeStep& step) {
                                   GifDocument& doc = step.document();
                                   ImageBlock* image = Duplicate(*ImageAt(doc, 0));
                                   EditInsertBlock(step, image, doc.last);
                                   // A painting function that knows nothing of the history.
                                   PixelChangeScope scope(step, {image}, {0, 0, 3, 3});
                                   // Index 7 is column 1 of buffer row 1 and index 14 is column 2
                                   // of row 2, both within the first three columns and rows. The
                                   // writes must fall between the making of the scope and its
                                   // Commit.
                                   image->pixels[kWidth + 1] = 11;
                                   image->pixels[2 * kWidth + 2] = 12;
                                   scope.Commit();
                                   EditSwapBlocks(step, doc.first, doc.first->next);
                               }};

// A document to merge: two frames of another size in colours of their own,
// one of them also in the target's palette, and a comment.
DocumentPtr MergedSource(uint32_t width, uint32_t height) {
    DocumentPtr owned = MakeColourDocument(width, height);
    GifDocument* source = owned.get();
    source->globalColours[1] = Rgb{7, 77, 177};
    source->globalColours[2] = Rgb{40, 200, 215}; // the target's colour 2
    for (int frame = 0; frame < 2; ++frame) {
        // Frame 0 is filled with colour 1, which the target lacks, and frame 1 with colour 2,
        // which it has, so a merge meets both cases. Pixel 0 stays at index 0 in both frames.
        std::vector<uint8_t> pixels(size_t(width) * height, uint8_t(1 + frame));
        pixels[0] = 0;
        AddFrame(source, pixels)->delay = uint16_t(5 + frame);
    }
    CommentBlock* comment = NewCommentBlock();
    SetBuffer(comment->text, "merged");
    // At this point first is the first frame, so the comment ends up between the two frames.
    InsertBlock(source, comment, source->first);
    // The colours were written directly into the table, so the keys have to be brought up to date
    // before the source is used.
    RecomputeColourKeys(source);
    return owned;
}

const NamedEdit kMergeLarger{
    "merge a larger file after frame 0", [](ChangeStep& step) {
        // The source is 9 x 4 against a target of 6 x 5 in the first use, wider but lower, so the
        // two sizes differ both ways. A failed ASSERT leaves only this lambda; the test goes on to
        // its own checks.
        ASSERT_EQ(EditMergeDocument(step, MergedSource(9, 4), ImageAt(step.document(), 0)), 0);
    }};
const NamedEdit kMergeRescaled{"merge a file rescaled, at the head", [](ChangeStep& step) {
                                   // The flag is a document field, so it is recorded before it is
                                   // set; otherwise undo would leave rescaling switched on. It has
                                   // to be set before the merge runs.
                                   RecordDocumentFields(step);
                                   step.document().rescaleOnMerge = 1;
                                   ASSERT_EQ(EditMergeDocument(step, MergedSource(3, 9), nullptr),
                                             0);
                               }};

// The sequence operations, on every frame or on some.
const NamedEdit kReverseFrames{"reverse every frame", [](ChangeStep& step) {
                                   // An empty list of frames stands for all of them.
                                   EXPECT_EQ(EditReverseFrames(step, {}), kErrNone);
                               }};
const NamedEdit kYoyoFrames{
    "yo-yo", [](ChangeStep& step) { EXPECT_EQ(EditYoyoFrames(step, {}), kErrNone); }};
const NamedEdit kSpeedFrames{
    "speed 3 on two frames", [](ChangeStep& step) {
        GifDocument& doc = step.document();
        // Frames 0 and 2 are named and frame 1 between them is not, so the edit works on a
        // selection with a gap.
        EXPECT_EQ(EditSpeedFrames(step, {ImageAt(doc, 0), ImageAt(doc, 2)}, 3), kErrNone);
    }};
const NamedEdit kRemoveDuplicates{"remove duplicate frames", [](ChangeStep& step) {
                                      // Needs equal frames to have any effect. The sequence runs
                                      // kDuplicateFrame just before it, as the three patterns of
                                      // MakeDocument all differ.
                                      EXPECT_EQ(EditRemoveDuplicateFrames(step, {}, {}), kErrNone);
                                  }};
const NamedEdit kKeepFrames{
    "keep frames 1 and 2", [](ChangeStep& step) {
        GifDocument& doc = step.document();
        // Names the frames that stay; the others are the ones taken out.
        EXPECT_EQ(EditKeepFrames(step, {ImageAt(doc, 1), ImageAt(doc, 2)}), kErrNone);
    }};
const NamedEdit kResizeSmooth{"resize smoothly", [](ChangeStep& step) {
                                  EXPECT_EQ(EditResizeAnimation(step, 9, 4, ResizeFilter::kSmooth),
                                            kErrNone);
                              }};
const NamedEdit kCropAnimation{"crop", [](ChangeStep& step) {
                                   // Has to fit the canvas it meets. In the sequence the canvas is
                                   // resized to 9 x 4 and then turned to 4 x 9, and this box lies
                                   // within that.
                                   EXPECT_EQ(EditCropAnimation(step, {1, 1, 3, 2}), kErrNone);
                               }};
const NamedEdit kTurnAnimation{
    "turn right", [](ChangeStep& step) { EXPECT_EQ(EditRotateAnimation(step, 1), kErrNone); }};
const NamedEdit kFlipAnimation{"mirror top to bottom", [](ChangeStep& step) {
                                   EXPECT_EQ(EditFlipAnimation(step, false), kErrNone);
                               }};

// The order of the edits is part of the test, since each one works on the document the previous
// one left.
struct Sequence {
    const char* name;
    std::vector<NamedEdit> edits;
};

// The state after the palette panel has shown the use counts again, as it
// does after every change: counts the document keeps as current must match
// its pixels.
test::DocumentState Shown(GifDocument& doc) {
    // Recounts only if the document marks its counts as stale. An edit that changes pixels without
    // marking them therefore leaves old counts behind, and these show up in the comparisons.
    RecountColours(&doc);
    return test::CaptureDocument(doc);
}

TEST(DocumentEditsTest, UndoingEverythingRestoresTheDocumentExactly) {
    // Each group concentrates on one kind of change, and the last mixes them so that records of
    // different kinds have to be undone across each other.
    const Sequence sequences[] = {
        {"block list", {kInsertComment, kRemoveFrame, kMoveDown, kSwapEnds, kDuplicateFrame}},
        {"palette and pixels",
         {kReduceByCount, kRotateAll, kLoadPalette, kReduceByTolerance, kRotateOutward}},
        {"canvas", {kGrowCanvas, kRotateAll, kShrinkCanvas, kRemoveFrame, kGrowCanvas}},
        {"properties",
         {kImageProperties, kApplicationData, kEmptyComment, kPlainTextFields,
          kDocumentProperties}},
        {"merging", {kMergeLarger, kRemoveFrame, kMergeRescaled, kDuplicateFrame, kMergeLarger}},
        {"sequence operations",
         {kReverseFrames, kDuplicateFrame, kRemoveDuplicates, kYoyoFrames, kSpeedFrames,
          kResizeSmooth, kTurnAnimation, kCropAnimation, kFlipAnimation, kKeepFrames}},
        {"everything mixed",
         {kDuplicateFrame, kReduceByTolerance, kRemoveComment, kSeveralAtOnce, kShrinkCanvas,
          kImageProperties, kRotateOutward, kSwapEnds, kLoadPalette, kRemoveFrame}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        DocumentPtr doc = MakeDocument();
        ChangeHistory history;
        // Entry 0 is the untouched document and entry i the state after i edits, so there is one
        // more state than there are edits.
        std::vector<test::DocumentState> states{Shown(*doc)};
        for (const NamedEdit& edit : sequence.edits) {
            // A step for each edit makes one history entry for each, which the counting of undos
            // and redos below depends on.
            ChangeStep step(history, *doc);
            edit.apply(step);
            ASSERT_TRUE(step.Commit()) << edit.name;
            states.push_back(Shown(*doc));
            ASSERT_TRUE(states.back().linksHold) << edit.name;
            // An edit without effect would make its undo and redo pass for nothing, so each must
            // differ from the state before it.
            ASSERT_NE(test::Difference(states[states.size() - 2], states.back()), "")
                << edit.name << " changed nothing";
        }
        // Undoing edit i - 1 must lead back to state i - 1: with five edits the first undo is
        // compared with state 4 and the last with state 0.
        for (size_t i = sequence.edits.size(); i > 0; --i) {
            ASSERT_NE(history.Undo(*doc), 0u);
            EXPECT_EQ(test::Difference(states[i - 1], Shown(*doc)), "")
                << "after undoing " << sequence.edits[i - 1].name;
        }
        // As many undos as edits must use up the history exactly; anything left would mean that an
        // edit was recorded in more than one entry.
        EXPECT_FALSE(history.CanUndo());
        // Redo runs over the same states forwards, beginning with state 1. Blocks taken out by
        // undo must come back as the same blocks, not as equal ones.
        for (size_t i = 1; i <= sequence.edits.size(); ++i) {
            ASSERT_NE(history.Redo(*doc), 0u);
            EXPECT_EQ(test::Difference(states[i], Shown(*doc)), "")
                << "after redoing " << sequence.edits[i - 1].name;
        }
        EXPECT_FALSE(history.CanRedo());
    }
}

TEST(DocumentEditsTest, APaletteEditBringsTheColourKeysAndContrastEntriesWithIt) {
    DocumentPtr doc = MakeDocument();
    RecomputeColourKeys(doc.get());
    UpdateContrastIndex(doc.get());
    const test::DocumentState before = test::CaptureDocument(*doc);
    // Reversed colours: every entry's contrast partner moves.
    Rgb colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = doc->globalColours[255 - i];
    }
    // What the display needs, computed from scratch on the new colours.
    DocumentPtr expected = MakeDocument();
    // UpdateContrastIndex keeps a stored partner that is as good as the best, so its result
    // depends on what was there before. Building the expected document in the same way gives both
    // the same starting point.
    std::memcpy(expected->globalColours, colours, sizeof colours);
    RecomputeColourKeys(expected.get());
    UpdateContrastIndex(expected.get());
    // Guards the test itself: if the new colours left the contrast entries as they were, the
    // comparison after the edit could not tell whether they had been updated.
    ASSERT_NE(std::memcmp(expected->contrastIndex, doc->contrastIndex, 256), 0);

    ChangeHistory history;
    {
        // No Commit is called; the step is recorded when it goes out of scope, which is why the
        // undo further down finds it.
        ChangeStep step(history, *doc);
        EditPalette(step, colours);
    }
    EXPECT_EQ(std::memcmp(doc->colourKeys, expected->colourKeys, sizeof doc->colourKeys), 0);
    EXPECT_EQ(std::memcmp(doc->contrastIndex, expected->contrastIndex, 256), 0);
    history.Undo(*doc);
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(*doc)), "");
}

TEST(DocumentEditsTest, BlocksOutOfTheDocumentAreFreedOnceWhateverComesFirst) {
    // Run under the address sanitizer: every block taken out is freed exactly
    // once, by the history or with the document, in either order.
    for (int variant = 0; variant < 4; ++variant) {
        // The four variants combine two choices: odd ones discard the redo branch first, and those
        // below 2 destroy the history before the document.
        SCOPED_TRACE(variant);
        DocumentPtr doc = MakeDocument();
        auto history = std::make_unique<ChangeHistory>();
        for (const NamedEdit& edit :
             {kInsertComment, kRemoveFrame, kDuplicateFrame, kGrowCanvas, kApplicationData}) {
            // The step holds on to the history and the document, so it must end within the loop,
            // before either of them is destroyed.
            ChangeStep step(*history, *doc);
            edit.apply(step);
        }
        // The three undos take back the last three edits. The inserted comment and the removal of
        // a frame stay done, so the history still holds a block that the document has lost.
        history->Undo(*doc); // the new data buffer goes to the record
        history->Undo(*doc); // the grown buffers go to the record
        history->Undo(*doc); // the duplicate goes to the record
        if (variant % 2 == 1) {
            // A new change discards the redo branch and what it held.
            ChangeStep step(*history, *doc);
            // Takes out the comment that kInsertComment put at the head, as it is the first of its
            // kind. The history now holds a block that it had earlier given to the document.
            kRemoveComment.apply(step);
        }
        if (variant < 2) {
            history.reset();
            doc.reset();
        } else {
            doc.reset();
            history.reset();
        }
    }
}

TEST(DocumentEditsTest, CancellingAStepPutsTheDocumentBackAndRecordsNothing) {
    DocumentPtr doc = MakeDocument();
    ChangeHistory history;
    const test::DocumentState before = test::CaptureDocument(*doc);
    {
        // The inner block ends the step before the checks, so they also cover what its destruction
        // does after Revert.
        ChangeStep step(history, *doc);
        kSeveralAtOnce.apply(step);
        // Runs in the same step after blocks were inserted and swapped, so reverting has to undo
        // changes to fields, pixels and the list together.
        kImageProperties.apply(step);
        EXPECT_NE(step.Revert(), 0u);
    }
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(*doc)), "");
    // Neither an entry to undo nor a modified mark may remain, or a cancelled action would look
    // like a change to be saved.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.IsModified());
}

} // namespace
} // namespace kv
