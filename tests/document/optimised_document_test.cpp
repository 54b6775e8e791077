// The optimised document an editor applies: read back from the optimiser's
// file, it saves within the target as a plain save; taking it on is one
// change that undoing takes back exactly; an unreachable target or a
// stopped search gives nothing to apply and leaves no file behind.

#include "change_history.h"
#include "change_step.h"
#include "document_copy.h"
#include "document_replacement.h"
#include "document_state.h"
#include "gif_writer.h"
#include "optimise_test_documents.h"
#include "optimised_document.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Saves a copy, so that nothing the writer changes can reach doc, whose state the tests compare
// afterwards. The check is an EXPECT because a googletest ASSERT cannot be used in a function that
// returns a value.
uint64_t PlainSaveSize(GifDocument& doc, const std::string& path) {
    DocumentPtr copy = CopyDocument(doc);
    EXPECT_EQ(WriteGif(path.c_str(), copy.get()).code, kErrNone);
    return fs::file_size(path);
}

// A default-constructed directory_iterator is the end iterator, so the two are equal exactly when
// the folder has no entries.
bool FolderEmpty(const std::string& folder) {
    return fs::directory_iterator(folder) == fs::directory_iterator();
}

TEST(OptimisedDocumentTest, AppliedResultSavesWithinTheTargetAndUndoGivesTheOriginalBack) {
    test::TempFolder saves;
    DocumentPtr doc = test::MakeAnimation(96, 64, 6, true);
    const uint64_t exact = PlainSaveSize(*doc, saves.File("exact.gif"));
    struct Case {
        const char* name;
        uint64_t maxBytes; // 0: one setting
        uint32_t lossy;
        uint32_t colours;
    };
    const Case cases[] = {
        {"half the size", exact / 2, 0, 256},
        {"a third, frames may go", exact / 3, 0, 256},
        {"lossy 60 with 32 colours, no target", 0, 60, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder work;
        // The optimiser works on a copy; doc has to stay the original until the replacement is
        // applied, and the final undo restores it for the next case.
        DocumentPtr copy = CopyDocument(*doc);
        SizeTarget target;
        target.maxBytes = c.maxBytes;
        target.lossy = c.lossy;
        target.colours.colours = c.colours;
        // Dropping frames is allowed only in the second case, the one with the tightest target.
        target.steps.dropFrames = c.maxBytes == exact / 3;
        OptimisedDocument optimised = OptimiseDocument(*copy, target, work.path().string());
        ASSERT_EQ(optimised.outcome.code, kErrNone);
        ASSERT_NE(optimised.document, nullptr);
        EXPECT_TRUE(FolderEmpty(work.path().string()));
        // A maxBytes of 0 means no target, so there is no limit to compare with.
        if (c.maxBytes != 0) {
            EXPECT_LE(optimised.outcome.bytes, c.maxBytes);
        }
        const test::DocumentState before = test::CaptureDocument(*doc);
        ChangeHistory history;
        {
            // The inner scope destroys the step before the history is queried. The document is
            // moved from here, but outcome stays readable for the size check below.
            ChangeStep step(history, *doc);
            EXPECT_EQ(EditReplaceDocument(step, std::move(optimised.document)), kErrNone);
        }
        // What the editor would save is the size the optimiser gave.
        EXPECT_EQ(PlainSaveSize(*doc, saves.File("applied.gif")), optimised.outcome.bytes);
        EXPECT_NE(test::CaptureDocument(*doc), before);
        ASSERT_TRUE(history.CanUndo());
        history.Undo(*doc);
        EXPECT_EQ(test::CaptureDocument(*doc), before);
        // Nothing may be left after a single undo, which shows the replacement was recorded as one
        // change.
        EXPECT_FALSE(history.CanUndo());
    }
}

// Stops the search after its first trial.
class StopAfterFirst : public SizeSearchProgress {
  public:
    // Returning false asks the search to stop. The counter keeps running, so a search that went on
    // regardless would show more than one trial.
    bool Tried(const SizeTargetOutcome& sofar) override {
        ++trials;
        firstBytes = sofar.bytes;
        return false;
    }
    int trials = 0;
    uint64_t firstBytes = 0;
};

TEST(OptimisedDocumentTest, UnreachableOrStoppedGivesNothingToApply) {
    DocumentPtr doc = test::MakeAnimation(96, 64, 6, true);
    {
        test::TempFolder work;
        SizeTarget target;
        target.maxBytes = 200;
        OptimisedDocument optimised = OptimiseDocument(*doc, target, work.path().string());
        EXPECT_EQ(optimised.outcome.code, kErrSizeUnreachable);
        EXPECT_EQ(optimised.document, nullptr);
        // Even on failure the outcome carries a size: one above the target, yet a real one and not
        // the largest value of the type.
        EXPECT_GT(optimised.outcome.bytes, 200u); // the smallest reached
        EXPECT_LT(optimised.outcome.bytes, UINT64_MAX);
        EXPECT_TRUE(FolderEmpty(work.path().string()));
    }
    {
        test::TempFolder work;
        // target holds only a pointer to this object, so it must live until OptimiseDocument
        // returns.
        StopAfterFirst stop;
        SizeTarget target;
        target.maxBytes = 1000;
        target.progress = &stop;
        OptimisedDocument optimised = OptimiseDocument(*doc, target, work.path().string());
        EXPECT_EQ(optimised.outcome.code, kErrCancelled);
        EXPECT_EQ(optimised.document, nullptr);
        EXPECT_EQ(stop.trials, 1);
        // The first trial must miss the target; otherwise the search could have ended by success
        // and the cancellation would prove nothing.
        EXPECT_GT(stop.firstBytes, 1000u);
        EXPECT_TRUE(FolderEmpty(work.path().string()));
    }
}

} // namespace
} // namespace kv
