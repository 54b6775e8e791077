/*
 * Measures kvgif's --resize and --dedupe against gifsicle by running whole programs and then
 * inspecting the files they wrote. Each input goes through RunResize, which times both programs
 * and scores both outputs against one ImageMagick reference. The repeated recording goes through
 * RunDedupe, which reads our output back and counts its frames and their delays. A failure is
 * remembered while the remaining measures still run, and the ratio and PSNR lines come together at
 * the end.
 */
#include "sequence_bench.h"

#include "frame_psnr.h"
#include "gif_document.h"
#include "measure.h"
#include "read_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace kv::bench {
namespace {

// Fresh processes for each whole-program figure.
constexpr int kProcessRuns = 5;

// ImageMagick's half-size frames of path, composed then resized, as raw
// 8-bit RGB frames one after another, top row first.
bool WriteReference(const std::string& path, const std::string& reference) {
    // MeasureProcess needs somewhere to put these; neither is used, as the reference is not part
    // of the comparison.
    double milliseconds = 0;
    long long peak = 0;
    // ImageMagick's command is convert in version 6 and magick in version 7. The first that
    // succeeds ends the loop, and failure is reported only after both were tried.
    for (const char* program : {"convert", "magick"})
        if (MeasureProcess(
                {program, path, "-coalesce", "-resize", "50%", "-depth", "8", "rgb:" + reference},
                &milliseconds, &peak))
            return true;
    return false;
}

// The figures of one input, kept until the closing lines of RunSequenceBench. ratio is kvgif's
// time over gifsicle's; the PSNRs are in dB, and a negative one means that the frames could not be
// matched with the reference.
struct ResizeResult {
    std::string name;
    double ratio;
    double psnrOurs;
    double psnrGifsicle;
};

// Times both programs first, then makes the reference and scores the two files left by the timed
// runs. result is filled before the PSNR check, so it may hold negative scores when this returns
// false; the caller keeps it only on true.
bool RunResize(const BenchInput& input, const std::string& outputs, ResizeResult* result) {
    const std::string ours = outputs + "/resize-kvgif.gif";
    const std::string theirs = outputs + "/resize-gifsicle.gif";
    const std::string reference = outputs + "/resize-reference.rgb";
    // gifsicle's resize to a given size, here half of each side; its default
    // method ("mix") averages and keeps the input's colours, as ours does.
    const std::string half =
        std::to_string(input.width / 2) + "x" + std::to_string(input.height / 2);
    // kvgif is given the percentage, gifsicle the size computed above, where integer division
    // drops an odd pixel: 321x201 becomes 160x100. The reference is made from the percentage as
    // well.
    const double kvgif = MedianProcessMilliseconds(
        kProcessRuns, {OwnFolder() + "/kvgif", "save", input.path, ours, "--resize", "50%"});
    const double gifsicle = MedianProcessMilliseconds(
        kProcessRuns, {"gifsicle", "--resize", half, input.path, "-o", theirs});
    // A negative time marks a failed run. Zero is refused for gifsicle as well because its time is
    // the divisor of the ratio.
    if (kvgif < 0 || gifsicle <= 0) {
        std::fprintf(stderr, "kv_bench: kvgif or gifsicle failed to resize %s\n",
                     input.path.c_str());
        return false;
    }
    if (!WriteReference(input.path, reference)) {
        std::fprintf(stderr, "kv_bench: ImageMagick failed to resize %s\n", input.path.c_str());
        return false;
    }
    *result = {input.name, kvgif / gifsicle, MeanPsnr(ours, reference),
               MeanPsnr(theirs, reference)};
    // Raw frames are large, and both scores have been taken by now. A 640x480 input halves to
    // 320x240, which is 230400 bytes for each frame.
    std::remove(reference.c_str());
    std::printf("  resize 50%%  kvgif %8.2f ms   gifsicle --resize %s %8.2f ms   "
                "PSNR %.2f dB vs %.2f dB\n",
                kvgif, half.c_str(), gifsicle, result->psnrOurs, result->psnrGifsicle);
    // Tested after the line above is printed, so the times and the odd score can still be seen
    // beside the FAIL line.
    if (result->psnrOurs < 0 || result->psnrGifsicle < 0) {
        std::printf("FAIL resize %s: the output's frames do not match ImageMagick's in size "
                    "or count\n",
                    input.name.c_str());
        return false;
    }
    return true;
}

// Times save --dedupe against gifsicle -O2 and checks that the runs of
// repeated frames were merged with their time kept.
bool RunDedupe(const RepeatedRecording& recording, const std::string& outputs, double* ratio) {
    // ratio is written once both programs have run and our file has been read, even if the frame
    // check then fails. On an earlier return it keeps the caller's value.
    const BenchInput& input = recording.input;
    std::printf("\n%s (%dx%d, %d frames)\n", input.name.c_str(), input.width, input.height,
                input.frames);
    const std::string ours = outputs + "/dedupe-kvgif.gif";
    const std::string theirs = outputs + "/dedupe-gifsicle.gif";
    const double kvgif = MedianProcessMilliseconds(
        kProcessRuns, {OwnFolder() + "/kvgif", "save", input.path, ours, "--dedupe"});
    const double gifsicle =
        MedianProcessMilliseconds(kProcessRuns, {"gifsicle", "-O2", input.path, "-o", theirs});
    // The output is not opened when kvgif failed, since a file from an earlier run could still be
    // there.
    DocumentPtr doc = kvgif < 0 ? nullptr : ReadOrReport(ours);
    if (doc == nullptr || gifsicle <= 0) {
        std::fprintf(stderr, "kv_bench: kvgif or gifsicle failed on %s\n", input.path.c_str());
        return false;
    }
    int frames = 0;
    long total = 0;
    // Delays are in hundredths of a second, so their sum is the playing time to compare with the
    // recording's.
    for (const ImageBlock* image : Images(*doc)) {
        ++frames;
        total += image->delay;
    }
    *ratio = kvgif / gifsicle;
    std::printf("  dedupe kvgif %8.2f ms   gifsicle -O2 %8.2f ms\n", kvgif, gifsicle);
    std::printf("  dedupe frames %d (expected %d)   duration %ld (expected %d) hundredths\n",
                frames, recording.expectedFrames, total, recording.totalDelay);
    // Both are needed: three equal frames of 10 hundredths should become one of 30. Dropping the
    // repeats without adding their delays would give the right count and a total 20 short.
    if (frames != recording.expectedFrames || total != recording.totalDelay) {
        std::printf("FAIL dedupe %s: %d frames lasting %ld hundredths, expected %d lasting %d\n",
                    input.name.c_str(), frames, total, recording.expectedFrames,
                    recording.totalDelay);
        return false;
    }
    return true;
}

} // namespace

bool RunSequenceBench(const std::vector<BenchInput>& inputs, const std::string& folder,
                      const std::string& outputs) {
    // One input that fails doesn't stop the others, but makes the final result false.
    bool failed = false;
    std::vector<ResizeResult> resized;
    for (const BenchInput& input : inputs) {
        std::printf("\n%s (%dx%d, %d frames)\n", input.name.c_str(), input.width, input.height,
                    input.frames);
        ResizeResult result;
        if (RunResize(input, outputs, &result))
            resized.push_back(result);
        else
            failed = true;
    }
    const RepeatedRecording recording = PrepareRepeatedRecording(folder);
    // Stays -1 if no ratio could be computed, which leaves out the ratio line below. RunDedupe
    // stands on the left of the || so that an earlier failure cannot skip it.
    double dedupeRatio = -1;
    // The ratio is printed even when the result is off: the FAIL line says so.
    failed = !RunDedupe(recording, outputs, &dedupeRatio) || failed;

    std::printf("\n");
    // Only inputs whose resize passed are in resized, so a failed one has no ratio or PSNR line.
    for (const ResizeResult& r : resized)
        std::printf("ratio resize_vs_gifsicle %s %.3f\n", r.name.c_str(), r.ratio);
    for (const ResizeResult& r : resized)
        std::printf("psnr resize_ours %s %.2f\n", r.name.c_str(), r.psnrOurs);
    for (const ResizeResult& r : resized)
        std::printf("psnr resize_gifsicle %s %.2f\n", r.name.c_str(), r.psnrGifsicle);
    if (dedupeRatio >= 0)
        std::printf("ratio dedupe_vs_gifsicle %s %.3f\n", recording.input.name.c_str(),
                    dedupeRatio);
    return !failed;
}

} // namespace kv::bench
