// Videos read through FFmpeg's libraries: clips made by the ffmpeg program
// come in with their frames, size and timing, the import settings pick the
// part, rate and size asked for, bad input is refused with its code, and an
// animation written as MP4 or WebM reads back with its frames and delays.

#include "file_bytes.h"
#include "frame_budget.h"
#include "frame_cache.h"
#include "picture_file.h"
#include "rgba_animation.h"
#include "shell_command.h"
#include "temp_folder.h"
#include "video_reader.h"
#include "video_writer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// Makes a clip of FFmpeg's test pattern: frames at rate, of size.
std::string MakeClip(const test::TempFolder& dir, const std::string& name, int rate, int frames,
                     const std::string& codec, const std::string& size = "64x48") {
    // The path is quoted for the shell, but codec and size go in as they are, so callers pass
    // plain words. The overwrite flag keeps ffmpeg from stopping to ask about an existing file.
    const std::string path = dir.File(name);
    const test::CommandRun run = test::RunShellCommand(
        "ffmpeg -v error -y -f lavfi -i testsrc=size=" + size + ":rate=" + std::to_string(rate) +
        " -frames:v " + std::to_string(frames) + " -pix_fmt yuv420p -c:v " + codec + " " +
        test::ShellQuote(path));
    // An EXPECT is used because GoogleTest's ASSERT macros return without a value, which a
    // function returning a string cannot do.
    EXPECT_EQ(run.status, 0) << "ffmpeg could not make " << name;
    return path;
}

// The clip's frames as FFmpeg decodes them, RGB, top line first.
std::vector<uint8_t> FfmpegFrames(const std::string& clip, const test::TempFolder& dir) {
    // The name is fixed, so each call in the same folder overwrites the last output; the bytes are
    // read into memory before that can matter.
    const std::string raw = dir.File("frames.rgb");
    EXPECT_EQ(test::RunShellCommand("ffmpeg -v error -y -i " + test::ShellQuote(clip) +
                                    " -f rawvideo -pix_fmt rgb24 " + test::ShellQuote(raw))
                  .status,
              0);
    return test::ReadBytes(raw);
}

std::vector<uint16_t> Delays(const GifDocument& doc) {
    std::vector<uint16_t> delays;
    for (const ImageBlock* image : Images(doc)) {
        delays.push_back(image->delay);
    }
    return delays;
}

// PSNR of frame `frame` of the animation against RGB frames laid end to end.
double FramePsnr(const RgbaAnimation& animation, size_t frame, const std::vector<uint8_t>& rgb,
                 uint32_t rgbWidth) {
    // The two sides differ in layout: the animation has four bytes a pixel, the reference three.
    // The reference may also be wider, since its rows are stepped by rgbWidth while only the
    // animation's columns are compared.
    double squares = 0;
    size_t count = 0;
    const std::vector<uint8_t>& ours = animation.frames[frame].rgba;
    // The step between reference frames uses the animation's height, so for frames after the first
    // both heights must agree. With frame 0 the offset is 0 and a taller reference does no harm.
    const size_t frameBytes = size_t(rgbWidth) * animation.height * 3;
    for (uint32_t y = 0; y < animation.height; ++y) {
        for (uint32_t x = 0; x < animation.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d = double(ours[(size_t(y) * animation.width + x) * 4 + c]) -
                                 rgb[frame * frameBytes + (size_t(y) * rgbWidth + x) * 3 + c];
                squares += d * d;
                ++count;
            }
        }
    }
    const double mse = squares / double(count);
    // Identical frames have an error of 0, which would divide by zero, so they count as 100 dB. A
    // mean squared error of 65.025 gives 65025 / 65.025 = 1000, or 30 dB.
    return mse == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The returned pointer owns whatever the reader handed over and is null if it handed over nothing,
// so callers can check refusals without freeing anything.
DocumentPtr Read(const std::string& path, const VideoImport& settings, FileResult* result) {
    GifDocument* read = nullptr;
    *result = ReadVideo(path.c_str(), settings, &read);
    return DocumentPtr(read);
}

TEST(VideoFiles, AClipComesInFrameByFrameWithItsTimingAndColours) {
    const test::TempFolder dir;
    // The three containers each come with a different codec; ffv1 is lossless, the other two are
    // used lossy here.
    for (const auto& [name, codec] :
         {std::pair{"clip.mp4", "libx264"}, std::pair{"clip.webm", "libvpx-vp9"},
          std::pair{"clip.mkv", "ffv1"}}) {
        SCOPED_TRACE(name);
        const std::string clip = MakeClip(dir, name, 10, 10, codec);
        EXPECT_EQ(PictureFormatOfFile(clip.c_str()), PictureFormat::kVideo);
        GifDocument* read = nullptr;
        const FileResult result = ReadPictureFile(clip.c_str(), &read);
        const DocumentPtr doc(read);
        ASSERT_TRUE(result.ok()) << result.code;
        EXPECT_EQ(doc->canvasWidth, 64u);
        EXPECT_EQ(doc->canvasHeight, 48u);
        // Ten frames a second is 10 hundredths for each of the 10 frames.
        EXPECT_EQ(Delays(*doc), std::vector<uint16_t>(10, 10));

        // Each frame is the decoded picture, right way up, in its colours.
        RgbaAnimation animation;
        ASSERT_EQ(RgbaFromDocument(*doc, &animation), kErrNone);
        const std::vector<uint8_t> reference = FfmpegFrames(clip, dir);
        // The size is asserted before the loop because FramePsnr indexes the reference without
        // checking its length.
        ASSERT_EQ(reference.size(), size_t(10) * 64 * 48 * 3);
        for (size_t f = 0; f < 10; ++f) {
            // The match cannot be exact, since a GIF frame holds at most 256 colours. An
            // upside-down picture, swapped channels or a frame out of place should fall well short
            // of this bound.
            EXPECT_GT(FramePsnr(animation, f, reference, 64), 28.0) << "frame " << f;
        }
    }
}

TEST(VideoFiles, SettingsPickThePartRateAndSizeAsked) {
    const test::TempFolder dir;
    // 10 frames a tenth of a second apart, and 10 a thirtieth apart.
    const std::string tenths = MakeClip(dir, "tenths.mp4", 10, 10, "libx264");
    const std::string thirtieths = MakeClip(dir, "thirtieths.mkv", 30, 10, "ffv1");
    // Lines narrower than the converter's blocks must not run into each other.
    const std::string narrow = MakeClip(dir, "narrow.mp4", 10, 10, "libx264", "8x6");
    // Times are rounded as a running total. At 30 frames a second the ends fall at 3.33, 6.67 and
    // 10 hundredths, so 3, 7 and 10, giving 3, 4, 3. A rate of 3 over one second ends at 33, 67
    // and 100, giving 33, 34, 33. From 0.3 to 0.7 the frames at 0.3, 0.4, 0.5 and 0.6 come in and
    // the one at 0.7 does not. One given side scales the other: width 32 is half of 64, so the
    // height is 24.
    const struct {
        const char* what;
        // This refers to one of the strings above, which must outlive the table.
        const std::string& clip;
        VideoImport settings;
        std::vector<uint16_t> delays;
        uint32_t width, height;
    } cases[] = {
        {"whole", tenths, {}, std::vector<uint16_t>(10, 10), 64, 48},
        {"start and end", tenths, {.start = 0.3, .end = 0.7}, {10, 10, 10, 10}, 64, 48},
        {"slower rate", tenths, {.frameRate = 5}, {20, 20, 20, 20, 20}, 64, 48},
        {"rate not dividing", tenths, {.frameRate = 3}, {33, 34, 33}, 64, 48},
        {"faster rate keeps each frame once",
         tenths,
         {.frameRate = 30},
         std::vector<uint16_t>(10, 10),
         64,
         48},
        {"rounding carried", thirtieths, {}, {3, 4, 3, 3, 4, 3, 3, 4, 3, 3}, 64, 48},
        {"width keeps aspect", tenths, {.width = 32}, std::vector<uint16_t>(10, 10), 32, 24},
        {"height keeps aspect", tenths, {.height = 12}, std::vector<uint16_t>(10, 10), 16, 12},
        {"both sides", tenths, {.width = 20, .height = 20}, std::vector<uint16_t>(10, 10), 20, 20},
        {"a few pixels", narrow, {}, std::vector<uint16_t>(10, 10), 8, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dithering may change pixels but not timing or size, so each row is read in all three
        // ways against the same expectations.
        for (const Dithering dithering :
             {Dithering::kNone, Dithering::kOrdered, Dithering::kDiffusion}) {
            VideoImport settings = c.settings;
            settings.dithering = dithering;
            FileResult result;
            const DocumentPtr doc = Read(c.clip, settings, &result);
            ASSERT_TRUE(result.ok()) << result.code;
            EXPECT_EQ(Delays(*doc), c.delays);
            EXPECT_EQ(doc->canvasWidth, c.width);
            EXPECT_EQ(doc->canvasHeight, c.height);
        }
    }
}

TEST(VideoFiles, BadInputIsRefusedWithItsCodeNamingTheFile) {
    const test::TempFolder dir;
    const std::string clip = MakeClip(dir, "clip.mp4", 10, 10, "libx264");
    const std::vector<uint8_t> bytes = test::ReadBytes(clip);
    // By default ffmpeg writes an MP4's index after the picture data, so the first half looks like
    // a video but cannot be decoded.
    test::WriteBytesTo(dir.File("cut.mp4"),
                       std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    test::WriteBytesTo(dir.File("text.mp4"), std::vector<uint8_t>(400, 'a'));
    ASSERT_EQ(test::RunShellCommand("ffmpeg -v error -y -f lavfi -i sine=duration=0.2 " +
                                    test::ShellQuote(dir.File("sound.wav")))
                  .status,
              0);
    // The budget is set globally, so the present value is kept for putting back after each read.
    const uint64_t budget = FrameBudget();
    // The clip lasts one second, so a start at 5 lies past its end, while an end before the start
    // is refused as a setting. The last row's budget is 12288 bytes, less than the 30720 that 10
    // frames of 64 by 48 take at one byte a pixel.
    const struct {
        std::string file;
        VideoImport settings;
        uint64_t budget;
        ErrorCode code;
    } cases[] = {
        {dir.File("cut.mp4"), {}, budget, kErrVideoDamaged},
        {dir.File("text.mp4"), {}, budget, kErrNotVideo},
        {dir.File("sound.wav"), {}, budget, kErrNoPictureStream},
        {dir.File("missing.mp4"), {}, budget, kErrOpen},
        {clip, {.start = 5}, budget, kErrVideoRange},
        {clip, {.start = 0.5, .end = 0.2}, budget, kErrVideoSettings},
        {clip, {.frameRate = 101}, budget, kErrVideoSettings},
        {clip, {}, 64 * 48 * 4, kErrFrameBudget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetFrameBudget(c.budget);
        FileResult result;
        const DocumentPtr doc = Read(c.file, c.settings, &result);
        // Restored straight after the read, so the small budget of one row does not reach later
        // rows or tests.
        SetFrameBudget(budget);
        EXPECT_EQ(result.code, c.code);
        // The name must come back on each refusal, including the one for a file that does not
        // exist.
        EXPECT_EQ(result.fileName, c.file);
        EXPECT_EQ(doc, nullptr);
    }
    // A file nothing knows is still read, and refused, as a GIF.
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadPictureFile(dir.File("text.mp4").c_str(), &read).code, kErrNotGif);
    const DocumentPtr refused(read); // the reader hands over what it began
}

// Cancels a read at a chosen frame by answering false. It also fails the test if byte progress is
// reported, as that belongs to other readers.
class StopAfter final : public ReadProgress {
  public:
    explicit StopAfter(uint64_t frames) : frames_(frames) {}
    bool Reading(uint64_t, uint64_t, uint32_t) override {
        ADD_FAILURE() << "a video tells of frames decoded, not bytes read";
        return false;
    }
    bool Decoding(uint64_t done, uint64_t total) override {
        EXPECT_LE(done, total);
        // With a limit of 3 the calls for frames 1 and 2 go on and the one for frame 3 stops the
        // read. The limit of 13 is reached only if the count runs on from the first pass into the
        // second.
        return done < frames_;
    }

  private:
    uint64_t frames_;
};

TEST(VideoFiles, CancelInEitherPassLeavesNothing) {
    const test::TempFolder dir;
    const std::string clip = MakeClip(dir, "clip.mp4", 10, 10, "libx264");
    // Taken before the reads, so frames that other documents may still hold do not count as left
    // behind.
    const FrameStoreCounts before = CountStoredFrames();
    // Both passes decode the 10 frames: the 3rd is in the first, the 13th in the second.
    for (const uint64_t stop : {3, 13}) {
        StopAfter progress(stop);
        GifDocument* read = nullptr;
        const FileResult result = ReadVideo(clip.c_str(), VideoImport{}, &read, &progress);
        EXPECT_EQ(result.code, kErrCancelled) << stop;
        EXPECT_EQ(read, nullptr);
        const FrameStoreCounts after = CountStoredFrames();
        // Only the sum is compared, so a stored frame changing between whole and packed would not
        // look like a leak.
        EXPECT_EQ(after.wholeFrames + after.packedFrames, before.wholeFrames + before.packedFrames);
    }
}

// An animation of 63 x 47 with a moving square over a gradient and delays
// of its own, as the readers leave one.
DocumentPtr MakeAnimation(const std::vector<uint16_t>& delays) {
    RgbaAnimation animation;
    animation.width = 63;
    animation.height = 47;
    for (size_t f = 0; f < delays.size(); ++f) {
        RgbaFrame frame;
        frame.delay = delays[f];
        for (uint32_t y = 0; y < animation.height; ++y) {
            for (uint32_t x = 0; x < animation.width; ++x) {
                // The square is 16 pixels wide and moves 8 to the right per frame: columns 0 to 15
                // in frame 0, 32 to 47 in frame 4. Frames therefore differ, and one out of place
                // can be told from its neighbours.
                const bool square = x >= 8 * f && x < 8 * f + 16 && y >= 10 && y < 26;
                // The gradient stays within a byte at this size: 62 * 4 is 248 and 46 * 5 is 230.
                // A larger picture would wrap around.
                frame.rgba.insert(frame.rgba.end(),
                                  {uint8_t(square ? 240 : x * 4), uint8_t(square ? 30 : y * 5),
                                   uint8_t(square ? 40 : 128), 255});
            }
        }
        animation.frames.push_back(std::move(frame));
    }
    DocumentPtr doc;
    EXPECT_EQ(DocumentFromRgba(animation, TrueColourImport{}, "moving.gif", &doc), kErrNone);
    return doc;
}

TEST(VideoFiles, AnAnimationWrittenAsVideoReadsBackWithItsFramesAndDelays) {
    const test::TempFolder dir;
    // The delays are uneven and range from 4 to 150, so a writer that assumed a constant rate
    // would fail the comparison.
    const std::vector<uint16_t> delays = {7, 20, 150, 13, 4};
    const DocumentPtr original = MakeAnimation(delays);
    RgbaAnimation originalFrames;
    // The frames are taken back out of the document, so colours lost when it was built are not
    // counted against the video.
    ASSERT_EQ(RgbaFromDocument(*original, &originalFrames), kErrNone);
    for (const char* name : {"out.mp4", "out.webm"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        const FileResult written =
            WritePictureFile(path.c_str(), *original, OutputFormatForName(path.c_str()));
        ASSERT_TRUE(written.ok()) << written.code;
        GifDocument* read = nullptr;
        const FileResult result = ReadPictureFile(path.c_str(), &read);
        const DocumentPtr back(read);
        ASSERT_TRUE(result.ok()) << result.code;
        // The sides made even by repeating the last column and line.
        EXPECT_EQ(back->canvasWidth, 64u);
        EXPECT_EQ(back->canvasHeight, 48u);
        const std::vector<uint16_t> got = Delays(*back);
        // Asserted so that the loops below do not index past the end if a frame was lost.
        ASSERT_EQ(got.size(), delays.size());
        for (size_t f = 0; f < delays.size(); ++f) {
            // One hundredth either way is allowed for the timing being converted to the video's
            // clock and back.
            EXPECT_NEAR(got[f], delays[f], 1) << "frame " << f;
        }
        RgbaAnimation backFrames;
        ASSERT_EQ(RgbaFromDocument(*back, &backFrames), kErrNone);
        for (size_t f = 0; f < delays.size(); ++f) {
            std::vector<uint8_t> rgb;
            // Copies three of each four bytes, leaving out alpha, to get the packed RGB that
            // FramePsnr expects.
            for (size_t i = 0; i < backFrames.frames[f].rgba.size(); i += 4) {
                rgb.insert(rgb.end(), backFrames.frames[f].rgba.begin() + long(i),
                           backFrames.frames[f].rgba.begin() + long(i) + 3);
            }
            // A one-frame animation of the original 63 by 47 size keeps the added column and line
            // out of the comparison. Passing frame 0 also makes the differing heights harmless,
            // while 64 steps correctly over the wider rows.
            RgbaAnimation one;
            one.width = originalFrames.width;
            one.height = originalFrames.height;
            one.frames = {originalFrames.frames[f]};
            EXPECT_GT(FramePsnr(one, 0, rgb, 64), 30.0) << "frame " << f;
        }
    }
}

} // namespace
} // namespace kv
