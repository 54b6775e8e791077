// kvgif with videos: save reads a clip with the part, rate and size asked,
// info describes it, the video options are refused for other inputs, and
// an animation saved as MP4 or WebM is read back by FFmpeg with its frames.

#include "kvgif_process.h"
#include "shell_command.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::KvgifRun;
using test::RunKvgif;
using test::RunKvgifSave;

// The lines of kvgif info that start with prefix, up to a comma.
std::vector<std::string> InfoLines(const std::string& file, const std::string& prefix) {
    const KvgifRun run = RunKvgif({"info", file});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < run.out.size()) {
        // For a last line without a newline, end is npos. The length passed to substr is then
        // larger than the text, and substr stops at the end of the string.
        const size_t end = run.out.find('\n', at);
        const std::string whole = run.out.substr(at, end - at);
        // Cutting at the comma keeps callers independent of the details that follow: "frame 0:
        // delay 20, ..." becomes "frame 0: delay 20". A line without a comma stays whole.
        const std::string line = whole.substr(0, whole.find(','));
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
        // Stepping past the newline, or to the end of the text after the last line, is what ends
        // the loop.
        at = end == std::string::npos ? run.out.size() : end + 1;
    }
    return lines;
}

TEST(KvgifVideo, SaveTakesThePartRateAndSizeAskedAndWritesVideoBack) {
    const test::TempFolder dir;
    const std::string clip = dir.File("clip.mp4");
    // Ten frames at 10 per second make a clip of one second, long enough for the part from 0.2 to
    // 0.8 taken below.
    ASSERT_EQ(test::RunShellCommand("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10 "
                                    "-frames:v 10 -pix_fmt yuv420p -c:v libx264 " +
                                    test::ShellQuote(clip))
                  .status,
              0);
    EXPECT_EQ(InfoLines(clip, "format:"), std::vector<std::string>{"format: video"});
    EXPECT_EQ(InfoLines(clip, "canvas:"), std::vector<std::string>{"canvas: 64 x 48"});

    const std::string gif = dir.File("part.gif");
    // The part lasts 0.6 seconds, which at 5 frames a second gives 3 frames of 100 / 5 = 20
    // hundredths each. The size "32x" leaves the height to follow the shape of the clip: 48 * 32 /
    // 64 = 24.
    const KvgifRun save = RunKvgifSave(clip, gif,
                                       {"--start", "0.2", "--end=0.8", "--fps", "5", "--size",
                                        "32x", "--dither", "ordered", "--colours", "16"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(InfoLines(gif, "canvas:"), std::vector<std::string>{"canvas: 32 x 24"});
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(
        InfoLines(gif, "frame "),
        (std::vector<std::string>{"frame 0: delay 20", "frame 1: delay 20", "frame 2: delay 20"}));

    // The two saves differ only in the extension of the output name.
    for (const char* name : {"back.mp4", "back.webm"}) {
        SCOPED_TRACE(name);
        const std::string video = dir.File(name);
        const KvgifRun written = RunKvgifSave(gif, video, {});
        ASSERT_EQ(written.status, 0) << written.err;
        // With -count_frames, ffprobe decodes the stream and counts what it gets, so the 3 is a
        // number of readable frames and not a header value. The csv setting drops the section
        // name, leaving width, height and count.
        const test::CommandRun probe =
            test::RunShellCommand("ffprobe -v error -count_frames -select_streams v:0 "
                                  "-show_entries stream=nb_read_frames,width,height -of csv=p=0 " +
                                  test::ShellQuote(video));
        EXPECT_EQ(probe.out, "32,24,3\n");
    }
}

TEST(KvgifVideo, VideoOptionsAreRefusedWhereTheyDoNotApply) {
    const test::TempFolder dir;
    const std::string gif = dir.File("still.gif");
    ASSERT_EQ(test::RunShellCommand("convert -size 8x8 xc:red " + test::ShellQuote(gif)).status, 0);
    const std::string clip = dir.File("clip.mkv");
    // Three frames at 10 per second last 0.3 seconds, so the start at 4 seconds used below lies
    // past the end.
    ASSERT_EQ(test::RunShellCommand("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10 "
                                    "-frames:v 3 -c:v ffv1 " +
                                    test::ShellQuote(clip))
                  .status,
              0);
    // Each case names its input, because the GIF is refused for its kind although "--start 1" is a
    // valid value, while the clip is refused for the value itself. The messages give only the
    // start of the line. When no frame falls in the part asked, the line names the clip and not
    // the option.
    const struct {
        std::string in;
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {gif, {"--start", "1"}, "kvgif: --start, --end, --fps and --size are for video input"},
        {clip, {"--fps", "0"}, "kvgif: --fps 0: the frame rate"},
        {clip, {"--size", "x"}, "kvgif: --size x: the size is"},
        {clip, {"--end", "-1"}, "kvgif: --end -1: the time is"},
        {clip, {"--start", "4"}, "kvgif: " + clip + ": no frame of the video between"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::OptionLine(c.options));
        test::ExpectSaveRefused(c.in, dir.File("out.gif"), c.options, c.message);
    }
}

} // namespace
} // namespace kv
