/*
 * Compares two ways of turning a short clip into a GIF, in speed and in quality. FFmpeg's recipe
 * runs first, because the size of its file becomes the limit for a second kvgif conversion. The
 * three GIFs are then scored against the clip's own frames, decoded to raw RGB. Speed is taken
 * from kvgif's default conversion and quality from the limited one, so that the PSNRs are compared
 * under the same byte budget.
 */
#include "video_bench.h"

#include "frame_psnr.h"
#include "measure.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kv::bench {
namespace {

constexpr int kProcessRuns = 3;
constexpr const char* kClipName = "clip_320x240x125";
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives 0 for a file that cannot be examined as well as for an empty one, so callers treat both as
// no output.
uint64_t SizeOf(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : uint64_t(size);
}

// Goes through the shell because the scripts are whole command lines with quoting; a negative time
// means that the command failed.
bool Run(const std::string& script) {
    return MedianProcessMilliseconds(1, {"sh", "-c", script}) >= 0;
}

// 5 seconds at 25 frames a second of FFmpeg's second test pattern with a
// line of text moving over it, H.264 as most clips are.
bool PrepareClip(const std::string& clip) {
    // A clip from an earlier run is used again, which keeps the input the same between runs. An
    // empty file counts as missing and is overwritten through -y.
    if (SizeOf(clip) != 0) {
        return true;
    }
    // The comma inside mod() reaches FFmpeg as \, because a bare one would end the filter. The
    // single quotes put around the filter in the command keep the shell from removing the
    // backslash. The text crosses the 320 pixels at 90 a second and starts again: at t=4, 360 mod
    // 320 puts it at x=40, while y swings between 50 and 150.
    const std::string text = std::string("drawtext=fontfile=") + kFont +
                             ":text=kvedit:fontsize=36:fontcolor=white:borderw=2:"
                             "x=mod(t*90\\,w):y=100+50*sin(t*3)";
    return Run("ffmpeg -v error -y -f lavfi -i testsrc2=size=320x240:rate=25:duration=5 -vf '" +
               text + "' -pix_fmt yuv420p -c:v libx264 -crf 20 '" + clip + "'");
}

} // namespace

bool RunVideoBench(const std::string& inputs, const std::string& outputs) {
    const std::string clip = inputs + "/" + kClipName + ".mp4";
    if (!PrepareClip(clip)) {
        std::fprintf(stderr, "kv_bench: ffmpeg could not make %s\n", clip.c_str());
        return false;
    }
    const std::string palette = outputs + "/video-palette.png";
    const std::string theirs = outputs + "/video-ffmpeg.gif";
    const std::string ours = outputs + "/video-kvgif.gif";
    const std::string sized = outputs + "/video-kvgif-sized.gif";
    const std::string reference = outputs + "/video-reference.rgb";
    // Two passes over the clip, timed as one: the first writes the palette, the second draws with
    // it. The && makes a failed first pass fail the whole recipe.
    const std::string recipe = "ffmpeg -v error -y -i '" + clip + "' -vf palettegen '" + palette +
                               "' && ffmpeg -v error -y -i '" + clip + "' -i '" + palette +
                               "' -lavfi paletteuse '" + theirs + "'";
    const double ffmpeg = MedianProcessMilliseconds(kProcessRuns, {"sh", "-c", recipe});
    const double kvgif =
        MedianProcessMilliseconds(kProcessRuns, {OwnFolder() + "/kvgif", "save", clip, ours});
    // Can only be read after the recipe has run. Zero is refused below, as it would be no usable
    // limit for --max-size.
    const uint64_t target = SizeOf(theirs);
    if (ffmpeg < 0 || kvgif < 0 || target == 0) {
        std::fprintf(stderr, "kv_bench: the GIF of %s failed (ffmpeg %.0f ms, kvgif %.0f ms)\n",
                     clip.c_str(), ffmpeg, kvgif);
        return false;
    }
    double sizedMilliseconds = 0;
    long long peak = 0;
    // The limited conversion runs once, its time being shown but not used in a ratio. If it fails,
    // the || skips decoding the source frames.
    if (!MeasureProcess(
            {OwnFolder() + "/kvgif", "save", clip, sized, "--max-size", std::to_string(target)},
            &sizedMilliseconds, &peak) ||
        !Run("ffmpeg -v error -y -i '" + clip + "' -f rawvideo -pix_fmt rgb24 '" + reference +
             "'")) {
        std::fprintf(stderr, "kv_bench: kvgif --max-size %llu or the source frames failed\n",
                     static_cast<unsigned long long>(target));
        return false;
    }
    const double psnrTheirs = MeanPsnr(theirs, reference);
    const double psnrOurs = MeanPsnr(sized, reference);
    const double psnrDefault = MeanPsnr(ours, reference);
    // At 320 * 240 * 3 = 230400 bytes a frame, the 125 frames take 28800000 bytes, and no later
    // step reads them.
    std::remove(reference.c_str());
    std::printf("\n%s (320x240, 125 frames, H.264)\n", kClipName);
    std::printf("  video  ffmpeg palettegen+paletteuse %8.1f ms %llu bytes %.2f dB   kvgif save "
                "%8.1f ms %llu bytes %.2f dB   kvgif --max-size %8.1f ms %llu bytes %.2f dB, "
                "peak %.1f MB\n",
                ffmpeg, static_cast<unsigned long long>(target), psnrTheirs, kvgif,
                static_cast<unsigned long long>(SizeOf(ours)), psnrDefault, sizedMilliseconds,
                static_cast<unsigned long long>(SizeOf(sized)), psnrOurs, double(peak) / (1 << 20));
    if (psnrOurs < 0 || psnrTheirs < 0) {
        std::printf("FAIL video %s: the frames do not match the source's in size or count\n",
                    kClipName);
        return false;
    }
    // A file of exactly the target size passes; one byte more fails.
    if (SizeOf(sized) > target) {
        std::printf("FAIL video %s: %llu bytes written over the target of %llu\n", kClipName,
                    static_cast<unsigned long long>(SizeOf(sized)),
                    static_cast<unsigned long long>(target));
        return false;
    }
    std::printf("\nratio import_vs_ffmpeg_gif %s %.3f\n", kClipName, kvgif / ffmpeg);
    // Printed with its sign: 34.20 dB for ours against 33.50 for theirs gives +0.70, so a positive
    // figure means that ours is closer to the source.
    std::printf("quality_vs_ffmpeg_palette %s %+.2f\n", kClipName, psnrOurs - psnrTheirs);
    return true;
}

} // namespace kv::bench
