// kvgif save with sequence operations: the frames, delays and screen each
// option list gives, in the order given, and the refusals of bad values and
// bad option lists (one line, status 1, no output file).

#include "gif_reader.h"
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
using test::ExpectSaveRefused;
using test::KvgifRun;
using test::OptionLine;
using test::RunKvgif;
using test::RunKvgifSave;
using test::TempFolder;

// The order matters: Letter pairs these positions with the characters of "?rgbw", and the GIFs
// built below use them as pixel indices.
const std::vector<Rgb> kColours{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

char Letter(const uint8_t* rgba) {
    // Transparency is tested first, since the colour stored under a transparent pixel must not
    // affect the result.
    if (rgba[3] == 0) {
        return '.';
    }
    // The search starts at 1, so black, at position 0, comes out as '?' like any colour not
    // listed. Blue matches at 3, and "?rgbw"[3] is 'b'. Only exact matches count, so a blended
    // colour also shows up as '?'.
    for (size_t i = 1; i < kColours.size(); ++i) {
        if (rgba[0] == kColours[i].red && rgba[1] == kColours[i].green &&
            rgba[2] == kColours[i].blue) {
            return "?rgbw"[i];
        }
    }
    return '?';
}

// Each frame as "rows/rows:delay", rows top first, one letter per pixel.
std::vector<std::string> Describe(const std::string& path) {
    GifDocument* read = nullptr;
    const FileResult result = ReadGif(path.c_str(), &read);
    // Ownership is taken before any check, so the document is freed on every way out of the
    // function.
    DocumentPtr doc(read);
    EXPECT_FALSE(result.failed());
    std::vector<std::string> frames;
    // An unreadable file gives an empty list, which then fails the caller's comparison without a
    // null pointer being followed.
    if (doc == nullptr) {
        return frames;
    }
    // The pixels come from these pictures and the delays from the image blocks. The loop walks
    // both in step, so it relies on one picture for each block, in the same order.
    const std::vector<test::RgbaImage> pictures = test::DocumentFrames(*doc);
    size_t index = 0;
    for (const ImageBlock* image : Images(*doc)) {
        const test::RgbaImage& picture = pictures[index++];
        std::string text;
        for (uint32_t y = 0; y < picture.height; ++y) {
            if (y > 0) {
                text += '/';
            }
            for (uint32_t x = 0; x < picture.width; ++x) {
                // Four bytes per pixel, rows stored one after another: in a picture 3 wide, x 2
                // and y 1 start at byte (3 + 2) * 4 = 20. The cast widens the product before it
                // can overflow 32 bits.
                text += Letter(&picture.rgba[(size_t(y) * picture.width + x) * 4]);
            }
        }
        frames.push_back(text + ":" + std::to_string(image->delay));
    }
    return frames;
}

// Four frames of 2 x 1: red, green, green again, blue; 10 to 40 hundredths.
std::string WriteSequence(TempFolder& dir) {
    const std::string path = dir.File("sequence.gif");
    test::GifBuilder gif("GIF89a", 2, 1, kColours);
    // The two equal frames in the middle give --dedupe something to merge.
    const uint8_t ids[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        // Every frame has its own delay, so the two green ones can still be told apart when their
        // order is checked.
        gif.Control(1, uint16_t(10 * (i + 1))).Image(0, 0, 2, 1, {ids[i], ids[i]}, 3);
    }
    test::WriteBytesTo(path, gif.Bytes());
    return path;
}

// One frame of 3 x 2: "rgb" over "w.b" (a transparent pixel).
std::string WritePicture(TempFolder& dir) {
    const std::string path = dir.File("picture.gif");
    // No turn or mirroring maps this picture onto itself, so each gives a different text. Index 0
    // is the transparent one, and the delay of 5 is the ":5" that ends the expected frames.
    test::WriteBytesTo(path, test::GifBuilder("GIF89a", 3, 2, kColours)
                                 .Control(1, 5, 0)
                                 .Image(0, 0, 3, 2, {1, 2, 3, 4, 0, 3}, 3)
                                 .Bytes());
    return path;
}

// One option list and the frames it must give, in the form and order that Describe returns.
struct Case {
    std::vector<std::string> options;
    std::vector<std::string> frames;
};

// Every case saves afresh from the same input, so no case builds on the result of another.
void ExpectCases(const std::string& in, const std::vector<Case>& cases, TempFolder& dir) {
    for (const Case& c : cases) {
        SCOPED_TRACE(OptionLine(c.options));
        const std::string out = dir.File("out.gif");
        const KvgifRun run = RunKvgifSave(in, out, c.options);
        // In a helper, ASSERT leaves only the helper: the remaining cases are skipped, but the
        // calling test carries on after the call.
        ASSERT_EQ(run.status, 0) << run.err;
        // A successful save must also keep the error stream empty.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Describe(out), c.frames);
        fs::remove(out);
    }
}

TEST(KvgifSaveOperationsTest, OrderAndTimingOptionsApplyInTheOrderGiven) {
    TempFolder dir;
    const std::string in = WriteSequence(dir);
    // The same two operations in another order pick other frames: 2-4 then reverse keeps three,
    // while reverse then 1-2 keeps blue and the second green. Yoyo repeats neither end, so 4
    // frames become 6. Speed divides the delays and rounds to the nearest: at 3, 20 becomes 7 and
    // 40 becomes 13. A delay of 0 is written as 2. Dedupe adds up the delays of merged frames, 20
    // + 30 = 50, so the total time stays the same.
    ExpectCases(in,
                {
                    {{}, {"rr:10", "gg:20", "gg:30", "bb:40"}},
                    {{"--reverse"}, {"bb:40", "gg:30", "gg:20", "rr:10"}},
                    {{"--frames", "2-3"}, {"gg:20", "gg:30"}},
                    {{"--frames=4"}, {"bb:40"}},
                    {{"--frames", "2-4", "--reverse"}, {"bb:40", "gg:30", "gg:20"}},
                    {{"--reverse", "--frames", "1-2"}, {"bb:40", "gg:30"}},
                    {{"--yoyo"}, {"rr:10", "gg:20", "gg:30", "bb:40", "gg:30", "gg:20"}},
                    {{"--speed", "2"}, {"rr:5", "gg:10", "gg:15", "bb:20"}},
                    {{"--speed=0.5"}, {"rr:20", "gg:40", "gg:60", "bb:80"}},
                    {{"--speed", "3"}, {"rr:3", "gg:7", "gg:10", "bb:13"}},
                    {{"--delay", "5"}, {"rr:5", "gg:5", "gg:5", "bb:5"}},
                    {{"--delay", "0"}, {"rr:2", "gg:2", "gg:2", "bb:2"}},
                    {{"--dedupe"}, {"rr:10", "gg:50", "bb:40"}},
                    {{"--dedupe", "--speed", "2"}, {"rr:5", "gg:25", "bb:20"}},
                    {{"--exact", "--reverse"}, {"bb:40", "gg:30", "gg:20", "rr:10"}},
                    {{"--reverse", "--exact"}, {"bb:40", "gg:30", "gg:20", "rr:10"}},
                },
                dir);
}

TEST(KvgifSaveOperationsTest, DedupeToleranceMergesNearFrames) {
    TempFolder dir;
    const std::string in = dir.File("near.gif");
    // The second frame differs from the first in one pixel of four by 20 on red.
    const std::vector<Rgb> colours{{0, 0, 0}, {100, 0, 0}, {120, 0, 0}, {0, 0, 255}};
    test::WriteBytesTo(in, test::GifBuilder("GIF89a", 2, 2, colours)
                               .Control(1, 10)
                               .Image(0, 0, 2, 2, {1, 1, 1, 1})
                               .Control(1, 10)
                               .Image(0, 0, 2, 2, {2, 1, 1, 1})
                               .Bytes());
    // One pixel of four is 25 percent, so 25 merges the frames and 24.9 does not. The second
    // number is a colour distance: 20 covers the step from 100 to 120 on red, and 19 falls short.
    // Both limits are therefore inclusive. The bare option keeps the two frames apart.
    const std::pair<std::string, size_t> cases[] = {{"--dedupe", 2},
                                                    {"--dedupe=25", 1},
                                                    {"--dedupe=0,20", 1},
                                                    {"--dedupe=0,19", 2},
                                                    {"--dedupe=24.9", 2}};
    for (const auto& [option, count] : cases) {
        SCOPED_TRACE(option);
        const std::string out = dir.File("out.gif");
        // The option and its value travel as a single argument, joined by the equals sign.
        ASSERT_EQ(RunKvgif({"save", in, out, option}).status, 0);
        const std::vector<std::string> frames = Describe(out);
        EXPECT_EQ(frames.size(), count);
        fs::remove(out);
    }
}

TEST(KvgifSaveOperationsTest, GeometryOptionsTurnCropAndScaleTheScreen) {
    TempFolder dir;
    const std::string in = WritePicture(dir);
    // Turns are clockwise: at 90 the left column, read from the bottom, becomes the top row "wr".
    // A crop box is x, y, width, height, so 1,0,2,2 keeps the right two columns. Cropping to
    // content changes nothing here, as the transparent pixel lies between opaque ones. A size of
    // 6x2 stretches the width alone. The last two cases show that cropping before or after a turn
    // keeps different pixels.
    ExpectCases(in,
                {
                    {{"--rotate", "90"}, {"wr/.g/bb:5"}},
                    {{"--rotate", "180"}, {"b.w/bgr:5"}},
                    {{"--rotate", "270"}, {"bb/g./rw:5"}},
                    {{"--flip", "h"}, {"bgr/b.w:5"}},
                    {{"--flip", "v"}, {"w.b/rgb:5"}},
                    {{"--crop", "1,0,2,2"}, {"gb/.b:5"}},
                    {{"--crop", "0,1,3,1"}, {"w.b:5"}},
                    {{"--crop", "content"}, {"rgb/w.b:5"}},
                    {{"--resize", "200%:nearest"}, {"rrggbb/rrggbb/ww..bb/ww..bb:5"}},
                    {{"--resize", "6x2:nearest"}, {"rrggbb/ww..bb:5"}},
                    {{"--rotate", "90", "--crop", "0,0,2,1"}, {"wr:5"}},
                    {{"--crop", "0,0,2,1", "--rotate", "90"}, {"r/g:5"}},
                },
                dir);
}

TEST(KvgifSaveOperationsTest, SmoothResizeHalvesAFixtureKeepingItsTiming) {
    const fs::path gif = fs::path(KV_FIXTURES_DIR) / "gif" / "animated_loop_variable_delay.gif";
    // A missing fixture is reported as such here, before it could look like a failed save.
    ASSERT_TRUE(fs::exists(gif)) << gif;
    TempFolder dir;
    const std::string out = dir.File("half.gif");
    const KvgifRun run = RunKvgif({"save", gif.string(), out, "--resize", "50%"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<test::RgbaImage> original = test::DecodeWithImageMagick(gif.string());
    const std::vector<test::RgbaImage> half = test::DecodeWithImageMagick(out);
    // The loop below indexes both lists, so the counts must agree first.
    ASSERT_EQ(half.size(), original.size());
    for (size_t i = 0; i < half.size(); ++i) {
        // Halves round up, so an odd side of 5 becomes 3 and an even side of 4 becomes 2.
        EXPECT_EQ(half[i].width, (original[i].width + 1) / 2);
        EXPECT_EQ(half[i].height, (original[i].height + 1) / 2);
    }
    const std::string info = RunKvgif({"info", out}).out;
    // The comma closes the number: without it, "delay 10" would also match a delay of 100.
    EXPECT_NE(info.find("frame 0: delay 100,"), std::string::npos) << info;
    EXPECT_NE(info.find("frame 2: delay 10,"), std::string::npos) << info;
}

TEST(KvgifSaveOperationsTest, BadValuesAndOptionListsAreRefusedWithoutOutput) {
    TempFolder dir;
    const std::string in = WriteSequence(dir);
    const std::string out = dir.File("out.gif");
    struct Refusal {
        std::vector<std::string> options;
        std::string message; // empty: a usage line
    };
    // The messages end with a newline, which pins the whole line and not just its start. Some
    // limits depend on the 2 x 1 input with 4 frames: a box at x 1 with width 2 ends at 3, beyond
    // the screen, and 5000000 percent of a width of 2 is 100000, above 65535. Options that lack a
    // value, are unknown or take no value give a usage line, as does a stray word.
    const Refusal cases[] = {
        {{"--frames", "0-3"}, "kvgif: --frames 0-3: frames are counted from 1\n"},
        {{"--frames", "3-40"}, "kvgif: --frames 3-40: the animation has 4 frames\n"},
        {{"--frames", "3-2"}, "kvgif: --frames 3-2: the last frame comes before the first\n"},
        {{"--frames", "a-b"},
         "kvgif: --frames a-b: expected FIRST-LAST or N, frames counted from 1\n"},
        {{"--speed", "0"}, "kvgif: --speed 0: the factor must be a number above 0\n"},
        {{"--speed", "-2"}, "kvgif: --speed -2: the factor must be a number above 0\n"},
        {{"--speed", "fast"}, "kvgif: --speed fast: the factor must be a number above 0\n"},
        {{"--delay", "70000"},
         "kvgif: --delay 70000: expected hundredths of a second, 0 to 65535\n"},
        {{"--dedupe=150"},
         "kvgif: --dedupe=150: the percentage goes from 0 to 100 and the distance from 0 to 255\n"},
        {{"--dedupe=5,300"}, "kvgif: --dedupe=5,300: expected PERCENT[,DISTANCE]\n"},
        {{"--resize", "0%"}, "kvgif: --resize 0%: the percentage must be above 0\n"},
        {{"--resize", "0x5"}, "kvgif: --resize 0x5: width and height go from 1 to 65535\n"},
        {{"--resize", "70000x5"}, "kvgif: --resize 70000x5: width and height go from 1 to 65535\n"},
        {{"--resize", "5000000%"},
         "kvgif: --resize 5000000%: the animation would be wider or taller than 65535\n"},
        {{"--resize", "50%:blur"}, "kvgif: --resize 50%:blur: the filter is nearest or smooth\n"},
        {{"--crop", "1,0,2,1"}, "kvgif: --crop 1,0,2,1: the box reaches beyond the 2 x 1 screen\n"},
        {{"--crop", "0,0,0,1"}, "kvgif: --crop 0,0,0,1: the box is empty\n"},
        {{"--rotate", "45"}, "kvgif: --rotate 45: the angle is 90, 180 or 270 (clockwise)\n"},
        {{"--flip", "x"}, "kvgif: --flip x: expected h (left to right) or v (top to bottom)\n"},
        {{"--reverse", "--frames", "9"}, "kvgif: --frames 9: the animation has 4 frames\n"},
        {{"--speed"}, ""},
        {{"--bogus"}, ""},
        {{"--reverse=1"}, ""},
        {{"--reverse", "extra"}, ""},
    };
    for (const Refusal& c : cases) {
        ExpectSaveRefused(in, out, c.options, c.message);
    }
}

} // namespace
} // namespace kv
