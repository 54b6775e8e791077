/*
 * Saves small made-up animations under byte limits and checks both ways a save can end: a file
 * within the limit that reads back, or a refusal that writes nothing. Limits are taken from a
 * measured size, either an exact save or a probe, so they follow the writer rather than fixed
 * numbers. Each test works in its own temporary folder and counts the files there, which shows up
 * leftovers of the search. The helpers reduce a document to its frame count and total delay, the
 * two things a smaller file may not change unasked.
 */
#include "frame_access.h"
#include "gif_reader.h"
#include "gif_writer.h"
#include "optimise_test_documents.h"
#include "size_target_search.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

int FrameCount(const GifDocument& doc) {
    int count = 0;
    for ([[maybe_unused]] const ImageBlock* image : Images(doc)) {
        ++count;
    }
    return count;
}

// The sum is in the GIF's hundredths of a second. It stays the same when a dropped frame's delay
// is passed on to a kept one.
int TotalDelay(const GifDocument& doc) {
    int total = 0;
    for (const ImageBlock* image : Images(doc)) {
        total += image->delay;
    }
    return total;
}

// Only the files the test wrote itself are in the folder: no trial file
// is left behind.
void ExpectOnlyFiles(const std::string& folder, size_t count) {
    size_t found = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++found;
    }
    EXPECT_EQ(found, count);
}

TEST(SizeTargetSearchTest, TargetsAreMetOrReportedUnreachableWithNothingWritten) {
    struct Fixture {
        const char* name;
        bool photo;
        double reachableDownTo; // the smallest share of the exact size the steps reach
    };
    // The flat animation is mostly its header and palette already.
    for (const Fixture fixture : {Fixture{"photo", true, 0.25}, Fixture{"flat", false, 0.6}}) {
        test::TempFolder dir;
        DocumentPtr doc = test::MakeAnimation(96, 64, 6, fixture.photo);
        const std::string exact = dir.File("exact.gif");
        // This plain save sets the yardstick: the limits below are shares of its size.
        ASSERT_EQ(WriteGif(exact.c_str(), doc.get()).code, kErrNone);
        const uint64_t exactSize = fs::file_size(exact);
        // Shares of the exact size; the last ones no allowed step reaches.
        for (const double share : {1.0, 0.8, 0.6, 0.4, 0.25, 0.1, 0.02}) {
            SCOPED_TRACE(testing::Message() << fixture.name << " at " << share);
            const std::string out = dir.File("out.gif");
            SizeTarget target;
            // Raising tiny shares to the smallest accepted limit keeps them from being refused as
            // a bad target, so a miss here means the search really ran out of steps.
            target.maxBytes = std::max<uint64_t>(kSmallestGifBytes, uint64_t(exactSize * share));
            const SizeTargetOutcome outcome = SaveWithinSize(out.c_str(), *doc, target);
            // Either ending is allowed, but the other branch accepts a miss only below the
            // fixture's bound. For the photo, 0.25 must fit and 0.1 may fail; for the flat one,
            // 0.6 must fit and 0.4 may fail.
            if (outcome.fits) {
                ASSERT_EQ(outcome.code, kErrNone);
                ASSERT_TRUE(fs::exists(out));
                EXPECT_LE(fs::file_size(out), target.maxBytes);
                EXPECT_EQ(fs::file_size(out), outcome.bytes);
                GifDocument* read = nullptr;
                ASSERT_EQ(ReadGif(out.c_str(), &read).code, kErrNone);
                DocumentPtr back(read);
                EXPECT_EQ(FrameCount(*back), 6);
                // At the full share the exact file already fits, so the search must not give up
                // any quality.
                if (share == 1.0) {
                    EXPECT_EQ(outcome.lossy, 0u);
                    EXPECT_EQ(outcome.colours, 0u);
                }
                // Removing the file lets the next share's existence check see only its own result,
                // and brings the folder back to the exact file alone.
                fs::remove(out);
            } else {
                EXPECT_EQ(outcome.code, kErrSizeUnreachable);
                EXPECT_FALSE(fs::exists(out));
                // On a miss the outcome still reports a size, and it must lie above the limit.
                EXPECT_GT(outcome.bytes, target.maxBytes);
                EXPECT_LT(share, fixture.reachableDownTo) << "reachable with fewer colours";
            }
            ExpectOnlyFiles(dir.path(), 1);
        }
    }
}

TEST(SizeTargetSearchTest, AMissedTargetLeavesAnExistingFileAsItWas) {
    test::TempFolder dir;
    DocumentPtr doc = test::MakeAnimation(64, 48, 3, true);
    const std::string out = dir.File("out.gif");
    ASSERT_EQ(WriteGif(out.c_str(), doc.get()).code, kErrNone);
    const uint64_t before = fs::file_size(out);
    // The first two limits are below the accepted minimum and are refused as targets; which code
    // the third must give follows from the comparison below.
    for (const uint64_t bytes : {uint64_t(0), kSmallestGifBytes - 1, uint64_t(60)}) {
        SCOPED_TRACE(bytes);
        SizeTarget target;
        target.maxBytes = bytes;
        const SizeTargetOutcome outcome = SaveWithinSize(out.c_str(), *doc, target);
        EXPECT_FALSE(outcome.fits);
        EXPECT_EQ(outcome.code, bytes < kSmallestGifBytes ? kErrSizeTarget : kErrSizeUnreachable);
        EXPECT_EQ(fs::file_size(out), before);
        ExpectOnlyFiles(dir.path(), 1);
    }
}

TEST(SizeTargetSearchTest, DroppingFramesIsTriedOnlyWhenAllowedAndKeepsTheTiming) {
    test::TempFolder dir;
    DocumentPtr doc = test::MakeAnimation(96, 64, 8, true);
    const int duration = TotalDelay(*doc);
    const std::string out = dir.File("out.gif");
    SizeTarget target;
    target.steps.colours = false;
    // Below what the coarsest lossy level gives, above what dropping frames
    // can reach.
    target.maxBytes = 1;
    {
        SizeTarget probe = target;
        // The probe asks for the smallest limit at the coarsest lossy level, with colour reduction
        // off, only to learn what size it reports. Three quarters of that becomes the real limit:
        // a report of 8000 bytes would give 6000.
        probe.maxBytes = kSmallestGifBytes;
        probe.lossy = kMaxLossyLevel;
        target.maxBytes = SaveWithinSize(out.c_str(), *doc, probe).bytes * 3 / 4;
    }
    // The same limit has to fail first, otherwise the success below would not show that dropping
    // frames made the difference.
    ASSERT_EQ(SaveWithinSize(out.c_str(), *doc, target).code, kErrSizeUnreachable);
    target.steps.dropFrames = true;
    const SizeTargetOutcome outcome = SaveWithinSize(out.c_str(), *doc, target);
    ASSERT_TRUE(outcome.fits) << outcome.bytes << " over " << target.maxBytes;
    EXPECT_NE(outcome.dropEvery, 0u);
    GifDocument* read = nullptr;
    ASSERT_EQ(ReadGif(out.c_str(), &read).code, kErrNone);
    DocumentPtr back(read);
    EXPECT_LT(FrameCount(*back), 8);
    // Fewer frames with the same total means the dropped frames' delays went to those that stayed.
    EXPECT_EQ(TotalDelay(*back), duration);
    EXPECT_EQ(FrameCount(*doc), 8) << "the document itself keeps its frames";
}

} // namespace
} // namespace kv
