/*
 * Saves one prepared recording with kvgif and with gifsicle, and prints a line to read followed by
 * one figure per line. Both programs run before either result is tested, so a failure of the first
 * doesn't skip the second. In the windowed build the function's result is then that of the
 * editor's measures.
 */
#include "recording_bench.h"

#include "bench_inputs.h"
#include "editor_open_bench.h"
#include "measure.h"

#include <cstdio>

namespace kv::bench {

bool RunRecordingBench(const std::string& inputs, const std::string& outputs) {
    const BenchInput input = PrepareRecording(inputs);
    std::printf("\n%s (%dx%d, %d frames)\n", input.name.c_str(), input.width, input.height,
                input.frames);
    double kvgifMs = 0;
    long long kvgifPeak = 0;
    double gifsicleMs = 0;
    long long gifsiclePeak = 0;
    // Long runs: once each, kvgif at the default frame budget.
    const bool kvgif = MeasureProcess(
        {OwnFolder() + "/kvgif", "save", input.path, outputs + "/recording-kvgif.gif"}, &kvgifMs,
        &kvgifPeak);
    const bool gifsicle =
        MeasureProcess({"gifsicle", "-O1", input.path, "-o", outputs + "/recording-gifsicle.gif"},
                       &gifsicleMs, &gifsiclePeak);
    if (!kvgif || !gifsicle) {
        std::fprintf(stderr, "kv_bench: kvgif or gifsicle failed on %s\n", input.path.c_str());
        return false;
    }
    std::printf("  save   kvgif %9.2f ms (peak %.1f MB)   gifsicle -O1 %9.2f ms (peak %.1f MB)\n",
                kvgifMs, kvgifPeak / 1048576.0, gifsicleMs, gifsiclePeak / 1048576.0);
    // Divided by 1024 * 1024: a peak of 52428800 bytes prints as 50.0.
    std::printf("memory_peak_mb %s %.1f\n", input.name.c_str(), kvgifPeak / 1048576.0);
    // Below 1 kvgif was the faster: 1500 ms against 2000 ms gives 0.750.
    std::printf("ratio save_vs_gifsicle %s %.3f\n", input.name.c_str(), kvgifMs / gifsicleMs);
#ifdef KV_CANVAS_BENCH
    return RunEditorRecordingBench(input.path, input.name, "recording_1920x1080");
#else
    return true;
#endif
}

} // namespace kv::bench
