// ./kv bench: our GIF reader and writer against giflib on generated files,
// kvgif against gifsicle as whole programs, then the painting operations on
// large frames. Prints one line per measure, then machine-readable ratio,
// size, memory and recovery copy lines, then the long recording's figures,
// the sequence options' figures, video import's against FFmpeg, the paint
// timings and the canvas timings.

#include "bench_inputs.h"
#ifdef KV_CANVAS_BENCH
#include "canvas_bench.h"
#include "editor_open_bench.h"
#endif
#include "document_copy.h"
#include "frame_psnr.h"
#include "gif_document.h"
#include "gif_writer.h"
#include "giflib_side.h"
#include "measure.h"
#include "optimise_bench.h"
#include "paint_bench.h"
#include "read_document.h"
#include "recording_bench.h"
#include "sequence_bench.h"
#include "video_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::bench;

namespace {

constexpr int kRuns = 5;
// Fresh processes for each whole-program figure.
constexpr int kProcessRuns = 5;

struct Result {
    std::string name;
    double readRatio;       // against giflib's decoding alone
    double readFramesRatio; // against giflib's decoding and composing whole frames
    double writeRatio;      // against giflib encoding the same rectangles and pixels
    double saveRatioO1;     // kvgif save against gifsicle -O1
    double saveRatioO2;     // kvgif save against gifsicle -O2
    double sizeRatioO2;     // kvgif save's file against gifsicle -O2's
    double memoryOverFloor;
    double snapshotWorst; // the recovery copy taken on the editor's interface thread
};

double Ratio(double ours, double theirs) {
    return ours < 0 || theirs <= 0 ? -1 : ours / theirs;
}

} // namespace

int main(int argc, char** argv) {
    // Child runs for the memory measure: open one file (or nothing) and quit.
    if (argc > 1 && std::string(argv[1]) == "--open-nothing") {
        std::printf("peak %lld\n", OwnPeakResident());
        return 0;
    }
#ifdef KV_CANVAS_BENCH
    if (argc > 2 && std::string(argv[1]) == "--open-editor") {
        return RunEditorOpen(argv[2]);
    }
#endif
    // --psnr FILE ORIGINAL: the mean PSNR of FILE's composed frames against
    // ORIGINAL's, as the optimiser's figures measure it.
    if (argc > 3 && std::string(argv[1]) == "--psnr") {
        const std::string reference = std::string(argv[2]) + ".reference.rgb";
        const bool written = WriteComposedFrames(argv[3], reference);
        const double psnr = written ? MeanPsnr(argv[2], reference) : -1;
        std::remove(reference.c_str());
        std::printf("psnr %.2f\n", psnr);
        return psnr >= 0 ? 0 : 1;
    }
    if (argc > 2 && std::string(argv[1]) == "--open") {
        DocumentPtr opened = ReadOrReport(argv[2]);
        std::printf("peak %lld\n", OwnPeakResident());
        return opened != nullptr ? 0 : 1;
    }
    // --recording alone measures the long recording only (a long run);
    // --sequence alone the sequence options' figures; --optimise alone the
    // size optimiser's; --video alone video import's against FFmpeg.
    const std::string only = argc > 1 ? argv[argc - 1] : "";
    const bool recordingOnly = only == "--recording";
    const bool sequenceOnly = only == "--sequence";
    const bool optimiseOnly = only == "--optimise";
    const bool videoOnly = only == "--video";
    if (recordingOnly || sequenceOnly || optimiseOnly || videoOnly) {
        --argc;
    }
    std::string folder =
        argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string() + "/kv-bench-inputs";
    std::printf("kv_bench: preparing inputs in %s\n", folder.c_str());
    std::filesystem::create_directories(folder);
    // Outputs go to a folder of this run's own: the inputs are shared.
    std::string outputs = folder + "/out-XXXXXX";
    if (mkdtemp(outputs.data()) == nullptr) {
        std::fprintf(stderr, "kv_bench: cannot create an output folder in %s\n", folder.c_str());
        return 1;
    }
    if (recordingOnly) {
        const bool ran = RunRecordingBench(folder, outputs);
        std::filesystem::remove_all(outputs);
        return ran ? 0 : 1;
    }
    if (videoOnly) {
        const bool ran = RunVideoBench(folder, outputs);
        std::filesystem::remove_all(outputs);
        return ran ? 0 : 1;
    }
    std::vector<BenchInput> inputs = PrepareInputs(folder);
    if (sequenceOnly) {
        const bool ran = RunSequenceBench(inputs, folder, outputs);
        std::filesystem::remove_all(outputs);
        return ran ? 0 : 1;
    }
    if (optimiseOnly) {
        const bool ran = RunOptimiseBench(inputs, outputs);
        std::filesystem::remove_all(outputs);
        return ran ? 0 : 1;
    }
    std::vector<Result> results;
    bool failed = false;

    for (const BenchInput& input : inputs) {
        std::printf("\n%s (%dx%d, %d frames)\n", input.name.c_str(), input.width, input.height,
                    input.frames);
        double giflibRead = MedianMilliseconds(kRuns, [&] { GiflibDecode(input.path); });
        double giflibFrames = MedianMilliseconds(kRuns, [&] { GiflibDecodeFrames(input.path); });
        double ourRead = MedianMilliseconds(kRuns, [&] { ReadOrReport(input.path); });
        std::printf(
            "  read   ours %9.2f ms   giflib DGifSlurp %9.2f ms   and whole frames %9.2f ms\n",
            ourRead, giflibRead, giflibFrames);

        DocumentPtr doc = ReadOrReport(input.path);
        if (doc == nullptr) {
            failed = true;
            continue;
        }
        // The copy the editor takes before a worker writes its recovery file:
        // the interface thread waits for it. The worker has made the frame
        // buffers beforehand, and each copy reuses those of the one before.
        // The worst run; a copy into fresh memory is shown beside it.
        double snapshotWorst = 0;
        FrameReserve reserve;
        failed = failed || !reserve.Prepare(FrameReserve::FrameSizes(*doc));
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            DocumentPtr copy = CopyDocument(*doc, &reserve);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            failed = failed || copy == nullptr;
            reserve.TakeFramesOf(std::move(copy));
            snapshotWorst = std::max(snapshotWorst, took.count());
        }
        const double freshCopy =
            MedianMilliseconds(kRuns, [&] { failed = failed || CopyDocument(*doc) == nullptr; });
        std::printf("  recovery copy %8.2f ms (worst)   into fresh memory %8.2f ms\n",
                    snapshotWorst, freshCopy);
        std::string ourOut = outputs + "/ours.gif";
        std::string exactOut = outputs + "/exact.gif";
        std::string giflibOut = outputs + "/giflib.gif";
        // The first save prepares the document (rectangles, disposal, palette)
        // as every later save finds it; giflib then encodes what it holds.
        if (WriteGif(ourOut.c_str(), doc.get()).failed())
            failed = true;
        double giflibWrite =
            MedianMilliseconds(kRuns, [&] { GiflibEncodeSameRectangles(*doc, giflibOut); });
        double ourWrite = MedianMilliseconds(kRuns, [&] {
            if (WriteGif(ourOut.c_str(), doc.get()).failed())
                failed = true;
        });
        double exactWrite = MedianMilliseconds(kRuns, [&] {
            if (WriteGif(exactOut.c_str(), doc.get(), GifWriteMode::kExact).failed())
                failed = true;
        });
        std::printf(
            "  write  ours %9.2f ms   giflib, same rectangles %9.2f ms   (%.0f KB vs %.0f KB)\n",
            ourWrite, giflibWrite, std::filesystem::file_size(ourOut) / 1024.0,
            std::filesystem::file_size(giflibOut) / 1024.0);
        std::printf("  write  exact %8.2f ms   (%.0f KB)\n", exactWrite,
                    std::filesystem::file_size(exactOut) / 1024.0);
        doc.reset();

        // Whole programs, as a user waits for them.
        const std::string savedOurs = outputs + "/kvgif.gif";
        const std::string savedO1 = outputs + "/gifsicle-O1.gif";
        const std::string savedO2 = outputs + "/gifsicle-O2.gif";
        double kvgifSave = MedianProcessMilliseconds(
            kProcessRuns, {OwnFolder() + "/kvgif", "save", input.path, savedOurs});
        double gifsicleO1 =
            MedianProcessMilliseconds(kProcessRuns, {"gifsicle", "-O1", input.path, "-o", savedO1});
        double gifsicleO2 =
            MedianProcessMilliseconds(kProcessRuns, {"gifsicle", "-O2", input.path, "-o", savedO2});
        double sizeRatio = -1;
        if (kvgifSave < 0 || gifsicleO1 < 0 || gifsicleO2 < 0) {
            std::fprintf(stderr, "kv_bench: kvgif or gifsicle failed on %s\n", input.path.c_str());
            failed = true;
        } else {
            sizeRatio = double(std::filesystem::file_size(savedOurs)) /
                        double(std::filesystem::file_size(savedO2));
            std::printf("  save   kvgif %8.2f ms   gifsicle -O1 %8.2f ms   -O2 %8.2f ms   "
                        "(%.0f KB, %.0f KB, %.0f KB)\n",
                        kvgifSave, gifsicleO1, gifsicleO2,
                        std::filesystem::file_size(savedOurs) / 1024.0,
                        std::filesystem::file_size(savedO1) / 1024.0,
                        std::filesystem::file_size(savedO2) / 1024.0);
        }

        double floor = double(input.width) * input.height * input.frames;
        long long baseline = PeakResidentOfRun({"--open-nothing"});
        long long peak = PeakResidentOfRun({"--open", input.path});
        double over = -1;
        if (baseline < 0 || peak < 0) {
            failed = true;
        } else {
            peak -= baseline;
            over = (double(peak) - floor) * 100.0 / floor;
        }
        std::printf("  memory peak %.1f MB over process baseline (%.1f MB), floor %.1f MB\n",
                    peak / 1048576.0, baseline / 1048576.0, floor / 1048576.0);
        results.push_back({input.name, ourRead / giflibRead, ourRead / giflibFrames,
                           ourWrite / giflibWrite, Ratio(kvgifSave, gifsicleO1),
                           Ratio(kvgifSave, gifsicleO2), sizeRatio, over, snapshotWorst});
    }

    std::printf("\n");
    for (const Result& r : results)
        std::printf("ratio read_vs_giflib %s %.3f\n", r.name.c_str(), r.readRatio);
    for (const Result& r : results)
        std::printf("ratio read_vs_giflib_frames %s %.3f\n", r.name.c_str(), r.readFramesRatio);
    for (const Result& r : results)
        std::printf("ratio write_vs_giflib %s %.3f\n", r.name.c_str(), r.writeRatio);
    for (const Result& r : results)
        std::printf("ratio save_vs_gifsicle %s %.3f\n", r.name.c_str(), r.saveRatioO1);
    for (const Result& r : results)
        std::printf("ratio save_vs_gifsicle_O2 %s %.3f\n", r.name.c_str(), r.saveRatioO2);
    for (const Result& r : results)
        std::printf("size_vs_gifsicle_O2 %s %.3f\n", r.name.c_str(), r.sizeRatioO2);
    for (const Result& r : results)
        std::printf("memory_over_floor %s %.1f\n", r.name.c_str(), r.memoryOverFloor);
    for (const Result& r : results)
        std::printf("canvas_ms recovery_snapshot_%s %.2f\n", r.name.c_str(), r.snapshotWorst);
    if (!RunRecordingBench(folder, outputs))
        failed = true;
    if (!RunOptimiseBench(inputs, outputs))
        failed = true;
    if (!RunSequenceBench(inputs, folder, outputs))
        failed = true;
    if (!RunVideoBench(folder, outputs))
        failed = true;
    std::filesystem::remove_all(outputs);
    if (!RunPaintBench())
        failed = true;
#ifdef KV_CANVAS_BENCH
    if (!RunCanvasBench())
        failed = true;
#endif
    return failed ? 1 : 0;
}
