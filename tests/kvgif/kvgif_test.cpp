/*
 * Runs the kvgif program as a separate process and judges it by exit status, printed text and the
 * files it leaves. The fixture tests take each sample GIF through the frames and save commands and
 * compare the pixels with stored pictures or with the original's own frames. The other tests build
 * tiny GIFs byte by byte, so they also run without the fixtures, and cover failures, repaired
 * files, overwriting and the timing option. Pictures are decoded by ImageMagick, so kvgif's own
 * output is not checked by kvgif alone.
 */
#include "gif_test_files.h"
#include "kvgif_process.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::KvgifRun;
using test::RunKvgif;
using test::TempFolder;

// Sorted because directory order is not fixed, so runs go through the files in the same order. The
// extension test also leaves out the "frames" subfolder with the expected pictures.
std::vector<fs::path> FixtureGifs() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(KV_FIXTURES_DIR) / "gif")) {
        if (entry.path().extension() == ".gif") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Counts up from frame-000.png until a number is missing, so the frames come in numeric order even
// past 999, where the names grow longer and sorting would misplace them. A gap in the numbers ends
// the list.
std::vector<test::RgbaImage> FramePngs(const fs::path& folder) {
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03d.png", i);
        if (!fs::exists(folder / name)) {
            break;
        }
        names.push_back((folder / name).string());
    }
    std::vector<test::RgbaImage> frames = test::DecodeAllWithImageMagick(names);
    // Each PNG must decode to exactly one picture; otherwise the indexes would no longer match
    // frame numbers.
    EXPECT_EQ(frames.size(), names.size());
    return frames;
}

class KvgifFixtureTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!fs::is_directory(fs::path(KV_FIXTURES_DIR) / "gif")) {
            // A skip in SetUp also keeps the test body from running, so the bodies can rely on the
            // folder being there.
            GTEST_SKIP() << "fixtures folder missing: " << KV_FIXTURES_DIR;
        }
    }
};

TEST_F(KvgifFixtureTest, FramesMatchTheReferenceFrames) {
    // The reference frames show the logical screen; a frame that reaches
    // beyond it grows our canvas, so the screen's part is compared.
    for (const fs::path& gif : FixtureGifs()) {
        SCOPED_TRACE(gif.filename().string());
        TempFolder dir;
        KvgifRun run = RunKvgif({"frames", gif.string(), dir.File("frames")});
        ASSERT_EQ(run.status, 0) << run.err;
        // Samples have to be read without a warning: a repair would be reported on stderr even
        // though the status is 0.
        EXPECT_EQ(run.err, "");
        std::vector<test::RgbaImage> frames = FramePngs(dir.path() / "frames");
        const fs::path references = gif.parent_path() / "frames";
        const std::string stem = gif.stem().string();
        std::vector<std::string> referenceNames;
        // A single picture is stored as stem.png, an animation as stem-0.png, stem-1.png and so
        // on. Both forms are tried, and the numbered ones end at the first gap.
        if (fs::exists(references / (stem + ".png"))) {
            referenceNames.push_back((references / (stem + ".png")).string());
        }
        for (int i = 0; fs::exists(references / (stem + "-" + std::to_string(i) + ".png")); ++i) {
            referenceNames.push_back(
                (references / (stem + "-" + std::to_string(i) + ".png")).string());
        }
        std::vector<test::RgbaImage> expected = test::DecodeAllWithImageMagick(referenceNames);
        ASSERT_EQ(expected.size(), referenceNames.size());
        ASSERT_FALSE(expected.empty()) << "no reference frames";
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(frames.size(), expected.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(test::FirstDifference(frames[i], expected[i], expected[i].width,
                                            expected[i].height),
                      "")
                << "frame " << i;
        }
    }
}

// Each sample is saved in both modes, and each result is decoded twice: by ImageMagick, to show
// that other programs see the same pictures, and by kvgif, to show that it reads its own files
// back.
TEST_F(KvgifFixtureTest, ResavedFilesShowTheSameFrames) {
    for (const fs::path& gif : FixtureGifs()) {
        SCOPED_TRACE(gif.filename().string());
        TempFolder dir;
        ASSERT_EQ(RunKvgif({"frames", gif.string(), dir.File("original")}).status, 0);
        std::vector<test::RgbaImage> original = FramePngs(dir.path() / "original");
        // Unchanged pixels written as transparent, and every pixel as it is.
        for (const std::string mode : {"", "--exact"}) {
            SCOPED_TRACE("save " + mode);
            std::vector<std::string> arguments = {"save", gif.string(), dir.File("saved.gif")};
            // The empty mode stands for no option; passing it on would give kvgif an empty
            // argument.
            if (!mode.empty()) {
                arguments.push_back(mode);
            }
            KvgifRun save = RunKvgif(arguments);
            ASSERT_EQ(save.status, 0) << save.err;
            {
                SCOPED_TRACE("ImageMagick");
                test::ExpectSameFrames(test::DecodeWithImageMagick(dir.File("saved.gif")),
                                       original);
            }
            {
                SCOPED_TRACE("kvgif");
                // Both modes extract into the same folder, and a frame left from the first could
                // hide one missing from the second.
                fs::remove_all(dir.path() / "again");
                ASSERT_EQ(RunKvgif({"frames", dir.File("saved.gif"), dir.File("again")}).status, 0);
                test::ExpectSameFrames(FramePngs(dir.path() / "again"), original);
            }
        }
    }
}

TEST_F(KvgifFixtureTest, InfoDescribesTheFile) {
    const std::string gif =
        (fs::path(KV_FIXTURES_DIR) / "gif" / "animated_loop_variable_delay.gif").string();
    KvgifRun run = RunKvgif({"info", gif});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each line is searched for on its own, so their order is not checked. The line end is part of
    // most patterns, so that "disposal 1" does not match a longer number. The file loops forever
    // and yet shows 0 application extensions: the loop has its own line and is not counted there.
    for (const char* line : {"signature: GIF89a\n", "canvas: 100 x 100\n",
                             "blocks: 4 images, 0 comments, 0 application extensions, 0 "
                             "plain-text extensions\n",
                             "loop: forever\n", "frame 0: delay 100, disposal 1\n",
                             "frame 2: delay 10, disposal 1\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in:\n" << run.out;
    }
    EXPECT_NE(run.out.find("global colours: 32 in the file's table"), std::string::npos);
}

TEST(KvgifTest, FailuresExitWithOneLineAndLeaveNoOutput) {
    TempFolder dir;
    const std::string good = dir.File("good.gif");
    test::WriteBytesTo(good, test::GifBuilder("GIF89a", 2, 1, {{255, 0, 0}, {0, 0, 255}})
                                 .Image(0, 0, 2, 1, {0, 1})
                                 .Bytes());
    const std::string text = dir.File("text.gif");
    test::WriteBytesTo(text, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    std::vector<uint8_t> cut = test::ReadBytes(good);
    // Removes the trailer, the block terminator and the last two bytes of image data, so the file
    // breaks off inside a data block. That is an error here, unlike the missing end code and
    // trailer in the repair test below.
    cut.resize(cut.size() - 4);
    const std::string truncated = dir.File("truncated.gif");
    test::WriteBytesTo(truncated, cut);
    const std::string missing = dir.File("missing.gif");
    const std::string out = dir.File("out.gif");

    struct Case {
        std::vector<std::string> arguments;
        std::string message; // empty: a usage line
        // Left empty where nothing needs checking, as for info, which writes no file, or where the
        // output path is the input itself and must stay.
        std::string absent;  // must not exist afterwards
    };
    // For the missing parent folder the check is on "no", its top level, so kvgif may not create
    // folders on the way to a failure. Giving good.gif as the frames folder fails because a file
    // already has that name. The last five cases are usage mistakes: no command, an unknown one,
    // too few arguments twice, and an unknown option.
    const Case cases[] = {
        {{"info", missing}, "kvgif: " + missing + ": file cannot be opened (error 5)\n", ""},
        {{"info", text}, "kvgif: " + text + ": not a GIF file (error 105)\n", ""},
        {{"info", truncated},
         "kvgif: " + truncated + ": read error or unexpected end of file (error 2)\n",
         ""},
        {{"save", truncated, out},
         "kvgif: " + truncated + ": read error or unexpected end of file (error 2)\n",
         out},
        {{"save", good, dir.File("no/folder/out.gif")},
         "kvgif: " + dir.File("no/folder/out.gif") + ": file cannot be created (error 4)\n",
         dir.File("no")},
        {{"frames", text, dir.File("frames")},
         "kvgif: " + text + ": not a GIF file (error 105)\n",
         dir.File("frames")},
        {{"frames", good, good}, "kvgif: " + good + ": file cannot be created (error 4)\n", ""},
        {{}, "", ""},
        {{"convert", good}, "", ""},
        {{"info"}, "", ""},
        {{"save", good}, "", ""},
        {{"save", good, out, "--fast"}, "", out},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        KvgifRun run = RunKvgif(c.arguments);
        EXPECT_EQ(run.status, 1);
        // Errors belong on stderr, so a caller that reads stdout gets nothing from a failed run.
        EXPECT_EQ(run.out, "");
        if (c.message.empty()) {
            // With position 0, rfind matches only at the start, so nothing may come before the
            // usage line.
            EXPECT_EQ(run.err.rfind("kvgif: usage", 0), 0u) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        } else {
            EXPECT_EQ(run.err, c.message);
        }
        if (!c.absent.empty()) {
            EXPECT_FALSE(fs::exists(c.absent));
        }
    }
}

TEST(KvgifTest, DamagedFilesAreReadWithTheirRepairsListed) {
    // The image data lacks its end code and the file its trailer.
    TempFolder dir;
    const std::string damaged = dir.File("damaged.gif");
    // The ten raw bytes are an image descriptor: separator 0x2C, left 0, top 0, width 4, height 1,
    // no flags. With 2-bit pixels code 4 clears the table and 5 would be the end code, which is
    // left out. The codes 1, 0, 1, 0 are the four pixels. The second and third add entries 6 and
    // 7, which fills the 3-bit range, so the last code is 4 bits wide.
    test::WriteBytesTo(damaged, test::GifBuilder("GIF89a", 4, 1, {{255, 0, 0}, {0, 0, 255}})
                                    .Raw({0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0})
                                    .Raw(test::LzwStreamBuilder(2)
                                             .Code(4, 3)
                                             .Code(1, 3)
                                             .Code(0, 3)
                                             .Code(1, 3)
                                             .Code(0, 4)
                                             .Bytes())
                                    .Bytes(false));

    KvgifRun info = RunKvgif({"info", damaged});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    // Searched for as one string, so the repairs must follow the frame line directly and in this
    // order.
    EXPECT_NE(info.out.find("frame 0: delay 0, disposal 0\n"
                            "repaired: frame 0: image data ends without its end code\n"
                            "repaired: frame 0: file ends without its trailer\n"),
              std::string::npos)
        << info.out;

    // The 2 must match the number of "repaired" lines that info gives above. The commands that
    // write files print only this summary and still exit with 0.
    const std::string warning = "kvgif: warning: " + damaged +
                                ": damaged file read with 2 repairs (kvgif info lists them)\n";
    KvgifRun frames = RunKvgif({"frames", damaged, dir.File("frames")});
    EXPECT_EQ(frames.status, 0);
    EXPECT_EQ(frames.err, warning);
    const std::string saved = dir.File("saved.gif");
    KvgifRun save = RunKvgif({"save", damaged, saved});
    EXPECT_EQ(save.status, 0);
    EXPECT_EQ(save.err, warning);
    test::ExpectSameFrames(FramePngs(dir.path() / "frames"), test::DecodeWithImageMagick(saved));
    KvgifRun again = RunKvgif({"info", saved});
    // The saved copy is written whole, so reading it needs no repair.
    EXPECT_EQ(again.out.find("repaired"), std::string::npos) << again.out;
}

TEST(KvgifTest, AFileOfOneEmptyImageGivesOneBlankFrameOfTheScreen) {
    // An image of no lines and no data, and no trailer after it.
    TempFolder dir;
    const std::string empty = dir.File("empty.gif");
    // The descriptor gives width 3 and height 0, and the file ends right after it, without even a
    // code size. The 3 x 2 size of the blank frame can therefore come only from the screen size in
    // the header.
    test::WriteBytesTo(empty, test::GifBuilder("GIF89a", 3, 2, {{255, 0, 0}, {0, 0, 255}})
                                  .Raw({0x2C, 0, 0, 0, 0, 3, 0, 0, 0, 0})
                                  .Bytes(false));
    KvgifRun info = RunKvgif({"info", empty});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("canvas: 3 x 2\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("frame 0: delay 0, disposal 0\n"
                            "repaired: frame 0: empty image read as an unchanged frame\n"
                            "repaired: frame 0: file cut short here; nothing after it could be "
                            "read\n"),
              std::string::npos)
        << info.out;

    KvgifRun frames = RunKvgif({"frames", empty, dir.File("frames")});
    ASSERT_EQ(frames.status, 0) << frames.err;
    const std::vector<test::RgbaImage> shown = FramePngs(dir.path() / "frames");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].width, 3u);
    EXPECT_EQ(shown[0].height, 2u);
    ASSERT_EQ(shown[0].rgba.size(), 3u * 2u * 4u);
    // Alpha is the fourth byte of each pixel, so the indexes are 3, 7 and so on up to 23 in the 24
    // bytes; dividing by 4 gives the pixel number.
    for (size_t alpha = 3; alpha < shown[0].rgba.size(); alpha += 4) {
        EXPECT_EQ(shown[0].rgba[alpha], 0) << "pixel " << alpha / 4 << " is not transparent";
    }
}

TEST(KvgifTest, SaveReplacesAnExistingFile) {
    TempFolder dir;
    const std::string in = dir.File("in.gif");
    test::WriteBytesTo(in, test::GifBuilder("GIF89a", 2, 2, {{255, 0, 0}, {0, 0, 255}})
                               .Image(0, 0, 2, 2, {0, 1, 1, 0})
                               .Bytes());
    const std::string out = dir.File("out.gif");
    // The old content is not a GIF, so the comparison below can succeed only if it was replaced.
    test::WriteBytesTo(out, {'o', 'l', 'd'});
    KvgifRun run = RunKvgif({"save", in, out});
    ASSERT_EQ(run.status, 0) << run.err;
    test::ExpectSameFrames(test::DecodeWithImageMagick(out), test::DecodeWithImageMagick(in));
    // Only in.gif and out.gif may remain; a temporary file left behind by the save would be a
    // third entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(KvgifTest, TimeOptionReportsEachPhaseAndChangesNothingElse) {
    TempFolder dir;
    const std::string in = dir.File("in.gif");
    test::WriteBytesTo(in, test::GifBuilder("GIF89a", 2, 2, {{255, 0, 0}, {0, 0, 255}})
                               .Image(0, 0, 2, 2, {0, 1, 1, 0})
                               .Bytes());
    KvgifRun plain = RunKvgif({"save", in, dir.File("plain.gif")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    KvgifRun timed = RunKvgif({"--time", "save", in, dir.File("timed.gif")});
    ASSERT_EQ(timed.status, 0) << timed.err;
    EXPECT_EQ(timed.out, "");
    // Compared byte for byte, not just by picture, since timing must not affect the encoding at
    // all.
    EXPECT_EQ(test::ReadBytes(dir.File("timed.gif")), test::ReadBytes(dir.File("plain.gif")));

    // The phases in the order they must be reported, reading before writing; a phase added,
    // dropped or moved in kvgif has to be changed here too.
    const char* expected[] = {"read open",     "read decode",   "read unify",   "read compose",
                              "write prepare", "write compact", "write encode", "write commit"};
    std::vector<std::string> lines;
    size_t start = 0;
    // Collects only text that ends in a newline, so a last line without one would be missing from
    // the count.
    for (size_t end; (end = timed.err.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(timed.err.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), std::size(expected)) << timed.err;
    for (size_t i = 0; i < lines.size(); ++i) {
        double milliseconds = -1;
        char phase[64] = {};
        char activity[64] = {};
        // The width 63 leaves room for the terminator in the 64-byte arrays. The result 3 means
        // that both words and the number were read.
        ASSERT_EQ(
            std::sscanf(lines[i].c_str(), "time %63s %63s %lf ms", activity, phase, &milliseconds),
            3)
            << lines[i];
        EXPECT_EQ(std::string(activity) + " " + phase, expected[i]);
        EXPECT_GE(milliseconds, 0.0);
    }
}

} // namespace
} // namespace kv
