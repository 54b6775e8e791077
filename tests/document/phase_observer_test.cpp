/*
 * Runs the GIF reader and writer with an observer that stores the name of each phase as it ends,
 * then compares the stored names with the expected list. A two-frame GIF built in memory is read
 * whole, read cut short and looked for under a missing name; the document read from it is then
 * written to a usable and to an unusable path. A failing call has to report the phases that ended
 * before the failure and no later one.
 */
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "phase_observer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

struct PhaseRecorder : PhaseObserver {
    std::vector<std::string> phases;
    // Copies the name, so the list does not depend on how long the caller's pointer stays valid.
    void PhaseEnded(const char* phase) override { phases.emplace_back(phase); }
};

std::vector<uint8_t> TwoFrameGif() {
    return test::GifBuilder("GIF89a", 2, 2, {{255, 0, 0}, {0, 0, 255}})
        .Image(0, 0, 2, 2, {0, 1, 1, 0})
        .Image(1, 1, 1, 1, {0})
        .Bytes();
}

TEST(PhaseObserverTest, ReadAndWriteReportTheirPhasesInOrderUpToAFailure) {
    test::TempFolder dir;
    const std::string good = dir.File("good.gif");
    test::WriteBytesTo(good, TwoFrameGif());
    // Cut after the first image's descriptor, code size and first length
    // byte: nothing of the file can be read.
    std::vector<uint8_t> cut = TwoFrameGif();
    // 10 bytes of descriptor with its separator, 1 of code size and 1 of block length.
    cut.resize(test::GifBuilder("GIF89a", 2, 2, {{255, 0, 0}, {0, 0, 255}}).Bytes(false).size() +
               12);
    const std::string truncated = dir.File("truncated.gif");
    test::WriteBytesTo(truncated, cut);

    struct ReadCase {
        std::string path;
        ErrorCode result;
        std::vector<std::string> phases;
    };
    const ReadCase reads[] = {
        {good, kErrNone, {"open", "decode", "unify", "compose"}},
        {truncated, kErrRead, {"open"}},
        {dir.File("missing.gif"), kErrOpen, {}},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.path);
        PhaseRecorder recorder;
        GifDocument* doc = nullptr;
        EXPECT_EQ(ReadGif(c.path.c_str(), &doc, &recorder).code, c.result);
        const DocumentPtr owned(doc);
        EXPECT_EQ(recorder.phases, c.phases);
    }

    GifDocument* doc = nullptr;
    const FileResult read = ReadGif(good.c_str(), &doc);
    const DocumentPtr owned(doc);
    ASSERT_EQ(read.code, kErrNone);
    struct WriteCase {
        std::string path;
        ErrorCode result;
        std::vector<std::string> phases;
    };
    // The missing folder only shows when the output is created, after compacting, so two phases
    // have already ended.
    const WriteCase writes[] = {
        {dir.File("out.gif"), kErrNone, {"prepare", "compact", "encode", "commit"}},
        {dir.File("no/folder/out.gif"), kErrCreate, {"prepare", "compact"}},
    };
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(c.path);
        PhaseRecorder recorder;
        EXPECT_EQ(
            WriteGif(c.path.c_str(), doc, GifWriteMode::kUnchangedTransparent, &recorder).code,
            c.result);
        EXPECT_EQ(recorder.phases, c.phases);
    }
}

} // namespace
} // namespace kv
