// kvgif with PNG, APNG, WebP and PNG sequences: the output's name picks the
// writer, the input's content the reader; the frames stay the same, checked
// against ImageMagick where it reads the format.

#include "file_bytes.h"
#include "gif_test_files.h"
#include "kvgif_process.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::KvgifRun;
using test::RunKvgif;
using test::RunKvgifSave;
using test::TempFolder;

// The frame lines of kvgif info (delays), without the disposal the writer chose.
std::vector<std::string> DelayLines(const std::string& file) {
    const KvgifRun run = RunKvgif({"info", file});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    size_t at = 0;
    // Cuts each line at its comma: "frame 2: delay 10, disposal 1" becomes "frame 2: delay 10".
    // Without a comma, end is npos, the rest is taken and the next search ends the loop.
    while ((at = run.out.find("frame ", at)) != std::string::npos) {
        const size_t end = run.out.find(',', at);
        lines.push_back(run.out.substr(at, end - at));
        at = end;
    }
    return lines;
}

// Decodes whatever the folder holds, so each call needs a folder name not yet used in dir.
std::vector<test::RgbaImage> KvgifFrames(const std::string& file, const TempFolder& dir,
                                         const std::string& folder) {
    const KvgifRun run = RunKvgif({"frames", file, dir.File(folder)});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / folder)) {
        names.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order, so sorting the names puts the frames back in
    // sequence.
    std::sort(names.begin(), names.end());
    return test::DecodeAllWithImageMagick(names);
}

// A small animation with a different delay on each frame, made by
// ImageMagick so that the test does not depend on us to write it.
class KvgifFormats : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's sample.
        sample_ = fs::temp_directory_path() /
                  ("kv-formats-sample-" + std::to_string(::getpid()) + ".gif");
        // In ImageMagick a -delay applies to the pictures named after it, so red gets 10, the
        // plasma 25 and the gradient 40. The seed makes the plasma the same on each run.
        test::CommandOutput(
            "convert -size 96x96 -seed 7 -delay 10 xc:red -delay 25 plasma: -delay 40 "
            "gradient:green-yellow -loop 0 '" +
            sample_.string() + "' 2>/dev/null");
        ASSERT_TRUE(fs::exists(sample_)) << "ImageMagick did not make " << sample_;
    }
    // Also runs when SetUp failed; removing a file that does not exist is not an error.
    void TearDown() override { fs::remove(sample_); }
    std::string Sample() const { return sample_.string(); }

  private:
    fs::path sample_;
};

// Takes the sample to another format and back to GIF, then compares with the frames of the sample
// itself, so a loss in either the writer or the reader shows. The upper-case extension checks that
// case is ignored, and the trailing slash asks for a folder of pictures. That folder carries no
// delays, so only its frames are compared.
TEST_F(KvgifFormats, EachFormatWrittenAndReadBackKeepsFramesAndDelays) {
    const struct {
        const char* output;
        const char* format; // as kvgif info names it
        bool keepsDelays;
    } cases[] = {
        {"out.png", "PNG", true},
        {"out.WEBP", "WebP", true},
        {"frames/", "PNG sequence", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const TempFolder dir;
        const std::vector<test::RgbaImage> original = KvgifFrames(Sample(), dir, "a");
        // Guards the comparison below, which two empty lists could pass.
        ASSERT_FALSE(original.empty());
        const std::string out = dir.File(c.output);
        const KvgifRun save = RunKvgifSave(Sample(), out, {});
        ASSERT_EQ(save.status, 0) << save.err;
        const KvgifRun info = RunKvgif({"info", out});
        EXPECT_NE(info.out.find(std::string("format: ") + c.format + "\n"), std::string::npos)
            << info.out;
        // Back to GIF, by content whatever the name.
        const std::string back = dir.File("back.gif");
        ASSERT_EQ(RunKvgifSave(out, back, {}).status, 0);
        test::ExpectSameFrames(KvgifFrames(back, dir, "b"), original);
        if (c.keepsDelays) {
            EXPECT_EQ(DelayLines(back), DelayLines(Sample()));
        }
    }
}

// Lets a decoder other than kvgif's own read the output, which catches a mistake that writer and
// reader share and that a round trip would hide.
TEST_F(KvgifFormats, ImageMagickReadsTheWrittenFiles) {
    const TempFolder dir;
    const std::vector<test::RgbaImage> original = KvgifFrames(Sample(), dir, "a");
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("out.webp"), {}).status, 0);
    test::ExpectSameFrames(test::DecodeWithImageMagick(dir.File("out.webp")), original);
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("seq"), {}).status, 0) << "a new folder";
    // Without a trailing "/" the name is a GIF file; an existing folder is a sequence.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "seq"));
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("folder"), {}).status, 0);
    std::vector<std::string> names;
    // A written sequence counts from 1 with four digits: frame-0001.png, frame-0002.png and so on.
    // Building the names from the frame count makes a missing file show up.
    for (size_t i = 1; i <= original.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04zu.png", i);
        names.push_back(dir.File("folder/" + std::string(name)));
    }
    test::ExpectSameFrames(test::DecodeAllWithImageMagick(names), original);
    // The first frame of the APNG is its plain PNG image.
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("out.png"), {}).status, 0);
    const std::vector<test::RgbaImage> first =
        test::DecodeAllWithImageMagick({dir.File("out.png")});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(test::FirstDifference(first[0], original[0]), "");
}

// Without --quality the output is the lossless one, so the option has to make the file strictly
// smaller.
TEST_F(KvgifFormats, LossyWebpIsSmallerThanLossless) {
    const TempFolder dir;
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("lossless.webp"), {}).status, 0);
    ASSERT_EQ(RunKvgifSave(Sample(), dir.File("lossy.webp"), {"--quality", "20"}).status, 0);
    EXPECT_LT(fs::file_size(dir.path() / "lossy.webp"),
              fs::file_size(dir.path() / "lossless.webp"));
}

TEST_F(KvgifFormats, OptionsOfAnotherFormatAndDamagedInputAreRefused) {
    const TempFolder dir;
    const std::string in = Sample();
    // The first three refusals concern options alone: one for WebP given to GIF, one for GIF given
    // to PNG, and a quality just above 100.
    test::ExpectSaveRefused(in, dir.File("out.gif"), {"--quality", "50"},
                            "kvgif: --quality is for WebP output");
    test::ExpectSaveRefused(in, dir.File("out.png"), {"--lossy", "40"},
                            "kvgif: --max-size, --drop-frames, --lossy and --exact are for GIF");
    test::ExpectSaveRefused(in, dir.File("out.webp"), {"--quality", "101"},
                            "kvgif: --quality 101: the WebP quality is a whole number");

    ASSERT_EQ(RunKvgifSave(in, dir.File("good.png"), {}).status, 0);
    std::vector<uint8_t> png = test::ReadBytes(dir.path() / "good.png");
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that are the checksum of the
    // previous chunk. The byte 20 from the end therefore lies in what that checksum covers, and
    // one flipped bit makes it wrong while the file's structure stays whole.
    png[png.size() - 20] ^= 1;
    test::WriteBytesTo(dir.path() / "bad.png", png);
    test::ExpectSaveRefused(dir.File("bad.png"), dir.File("out.gif"), {},
                            "kvgif: " + dir.File("bad.png") + ": damaged PNG file");

    fs::create_directory(dir.path() / "mixed");
    fs::copy_file(dir.path() / "good.png", dir.path() / "mixed" / "a1.png");
    // Three bytes are too short for any picture. One unreadable file refuses the whole sequence,
    // and the message names that file, not the folder.
    test::WriteBytesTo(dir.path() / "mixed" / "a2.png", {1, 2, 3});
    test::ExpectSaveRefused(dir.File("mixed"), dir.File("out.gif"), {},
                            "kvgif: " + dir.File("mixed/a2.png") +
                                ": not a PNG, JPEG or BMP picture, or damaged");
}

} // namespace
} // namespace kv
