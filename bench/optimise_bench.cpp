#include "optimise_bench.h"

#include "frame_psnr.h"
#include "measure.h"
#include "optimised_document.h"
#include "read_document.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kv::bench {
namespace {

// Fresh processes for each timed figure (gifsicle -O3 takes seconds on the
// larger inputs).
constexpr int kProcessRuns = 3;
// The lossy setting the figures compare with: gifsicle's usual advice.
constexpr const char* kGifsicleLossy = "--lossy=80";
// Runs of the editor's first estimate.
constexpr int kEstimateRuns = 5;
// Steps of the search for our level at their quality.
constexpr int kQualitySteps = 7;

struct OptimiseResult {
    std::string name;
    double psnrGain;  // dB, ours minus theirs at their size
    double sizeRatio; // our size at their quality over their size
    double timeRatio; // our --max-size time over theirs
};

uint64_t SizeOf(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : uint64_t(size);
}

// Our smallest file, over the lossy levels, whose quality is at least
// psnr: a bisection on the level (quality falls as the level rises).
uint64_t SizeAtQuality(const BenchInput& input, const std::string& reference, double psnr,
                       const std::string& outputs) {
    const std::string ours = outputs + "/optimise-quality.gif";
    int good = 0;
    int bad = 201;
    uint64_t goodSize = 0;
    for (int step = 0; step < kQualitySteps || goodSize == 0; ++step) {
        const int level = step == 0 ? 0 : (good + bad) / 2;
        if (step > 0 && level == good)
            break;
        double milliseconds = 0;
        long long peak = 0;
        if (!MeasureProcess({OwnFolder() + "/kvgif", "save", input.path, ours, "--lossy",
                             std::to_string(level)},
                            &milliseconds, &peak))
            return 0;
        if (MeanPsnr(ours, reference) >= psnr) {
            good = level;
            goodSize = SizeOf(ours);
        } else {
            bad = level;
            if (step == 0)
                return 0; // not even the exact file reaches it
        }
    }
    std::remove(ours.c_str());
    return goodSize;
}

bool RunOne(const BenchInput& input, const std::string& outputs, OptimiseResult* result) {
    const std::string ours = outputs + "/optimise-kvgif.gif";
    const std::string theirs = outputs + "/optimise-gifsicle.gif";
    const std::string reference = outputs + "/optimise-reference.rgb";
    const double gifsicle = MedianProcessMilliseconds(
        kProcessRuns, {"gifsicle", "-O3", kGifsicleLossy, input.path, "-o", theirs});
    const uint64_t target = SizeOf(theirs);
    if (gifsicle <= 0 || target == 0) {
        std::fprintf(stderr, "kv_bench: gifsicle failed on %s\n", input.path.c_str());
        return false;
    }
    const double kvgif =
        MedianProcessMilliseconds(kProcessRuns, {OwnFolder() + "/kvgif", "save", input.path, ours,
                                                 "--max-size", std::to_string(target)});
    const uint64_t size = SizeOf(ours);
    if (kvgif < 0 || size == 0) {
        std::fprintf(stderr, "kv_bench: kvgif --max-size %llu failed on %s\n",
                     static_cast<unsigned long long>(target), input.path.c_str());
        return false;
    }
    if (!WriteComposedFrames(input.path, reference)) {
        std::fprintf(stderr, "kv_bench: cannot compose the frames of %s\n", input.path.c_str());
        return false;
    }
    const double psnrOurs = MeanPsnr(ours, reference);
    const double psnrTheirs = MeanPsnr(theirs, reference);
    const uint64_t sizeAtQuality = SizeAtQuality(input, reference, psnrTheirs, outputs);
    std::remove(reference.c_str());
    *result = {input.name, psnrOurs - psnrTheirs,
               sizeAtQuality == 0 ? -1 : double(sizeAtQuality) / double(target), kvgif / gifsicle};
    std::printf("  optimise  gifsicle -O3 %s %8.2f ms %llu bytes %.2f dB   kvgif --max-size "
                "%8.2f ms %llu bytes %.2f dB   at their quality %llu bytes\n",
                kGifsicleLossy, gifsicle, static_cast<unsigned long long>(target), psnrTheirs,
                kvgif, static_cast<unsigned long long>(size), psnrOurs,
                static_cast<unsigned long long>(sizeAtQuality));
    if (size > target) {
        std::printf("FAIL optimise %s: %llu bytes written over the target of %llu\n",
                    input.name.c_str(), static_cast<unsigned long long>(size),
                    static_cast<unsigned long long>(target));
        return false;
    }
    if (psnrOurs < 0 || psnrTheirs < 0) {
        std::printf("FAIL optimise %s: the frames do not match the input's in size or count\n",
                    input.name.c_str());
        return false;
    }
    return true;
}

} // namespace

// The editor's live estimate: the time from a change of the settings to the
// first size the optimise dialog shows (the rough estimate its worker
// computes first, on the copy the dialog took when it opened); -1 when it
// gives none.
double FirstEstimateMilliseconds(const BenchInput& input, const std::string& outputs) {
    DocumentPtr working = ReadOrReport(input.path);
    if (working == nullptr)
        return -1;
    SizeTarget target;
    target.maxBytes = uint64_t(2) << 20;
    uint64_t bytes = 0;
    const double milliseconds = MedianMilliseconds(
        kEstimateRuns, [&] { bytes = EstimateOptimisedSize(*working, target, outputs); });
    return bytes != 0 ? milliseconds : -1;
}

bool RunOptimiseBench(const std::vector<BenchInput>& inputs, const std::string& outputs) {
    bool failed = false;
    std::vector<std::pair<std::string, double>> estimates;
    for (const BenchInput& input : inputs) {
        if (input.width == 480 && input.height == 270 && input.frames == 200) {
            const double milliseconds = FirstEstimateMilliseconds(input, outputs);
            failed = failed || milliseconds < 0;
            std::printf("%s: the optimise dialog's first estimate %.1f ms\n", input.name.c_str(),
                        milliseconds);
            estimates.emplace_back(input.name, milliseconds);
        }
    }
    std::vector<OptimiseResult> results;
    for (const BenchInput& input : inputs) {
        std::printf("\n%s (%dx%d, %d frames)\n", input.name.c_str(), input.width, input.height,
                    input.frames);
        OptimiseResult result;
        if (RunOne(input, outputs, &result))
            results.push_back(result);
        else
            failed = true;
    }
    std::printf("\n");
    for (const OptimiseResult& r : results)
        std::printf("quality_at_size_vs_gifsicle %s %+.2f\n", r.name.c_str(), r.psnrGain);
    for (const OptimiseResult& r : results)
        std::printf("size_at_quality_vs_gifsicle %s %.3f\n", r.name.c_str(), r.sizeRatio);
    for (const OptimiseResult& r : results)
        std::printf("ratio optimise_vs_gifsicle %s %.3f\n", r.name.c_str(), r.timeRatio);
    for (const auto& [name, milliseconds] : estimates)
        std::printf("optimise_first_estimate_ms %s %.1f\n", name.c_str(), milliseconds);
    return !failed;
}

} // namespace kv::bench
