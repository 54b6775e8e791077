// kvgif save IN OUT [--exact] [OPERATION...]: read a GIF file (or a BMP file
// or bitmap array), apply the sequence operations in the order given and
// write it as GIF; unchanged pixels are written as transparent unless
// --exact (anywhere after OUT) asks for every pixel as the frame holds it.
// --colours, --dither and --lossy set how the file is coded; --max-size
// searches those settings for the best file within a size and writes nothing
// when none fits.

#include "commands.h"
#include "document_handle.h"
#include "failure_report.h"
#include "gif_writer.h"
#include "image_file_reader.h"
#include "phase_timer.h"
#include "repair_report.h"
#include "sequence_options.h"
#include "size_target_search.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace kv::kvgif {

const char* const kSaveArguments =
    "IN OUT [--exact] [--frames FIRST-LAST] [--reverse] [--yoyo] [--speed FACTOR] "
    "[--delay HUNDREDTHS] [--dedupe[=PERCENT[,DISTANCE]]] "
    "[--resize PERCENT%|WIDTHxHEIGHT[:nearest|smooth]] [--crop X,Y,WIDTH,HEIGHT|content] "
    "[--rotate 90|180|270] [--flip h|v] [--max-size BYTES[K|M]] [--drop-frames] [--lossy 0-200] "
    "[--colours 2-256] [--dither none|ordered|diffusion[:STRENGTH]]";

namespace {

std::string DescribeSettings(const SizeTargetOutcome& outcome) {
    std::string text = "lossy " + std::to_string(outcome.lossy);
    if (outcome.colours != 0) {
        text += ", " + std::to_string(outcome.colours) + " colours";
    }
    if (outcome.dropEvery != 0) {
        text += ", every " + std::to_string(outcome.dropEvery) + "th frame dropped";
    }
    return text + ", " + std::to_string(outcome.encodes) + " encodes";
}

int SaveWithinTarget(const char* fileName, GifDocument& doc, const OptimiseOptions& optimise,
                     GifWriteMode mode) {
    SizeTarget target;
    target.maxBytes = *optimise.maxSize;
    target.steps.dropFrames = optimise.dropFrames;
    target.colours = optimise.colours;
    target.lossy = optimise.lossy;
    target.mode = mode;
    const SizeTargetOutcome outcome = SaveWithinSize(fileName, doc, target);
    if (outcome.code == kErrSizeUnreachable) {
        std::fprintf(stderr,
                     "kvgif: %s: %s (error %d); the smallest reached is %" PRIu64 " bytes (%s)\n",
                     fileName, DescribeError(outcome.code), int(outcome.code), outcome.bytes,
                     DescribeSettings(outcome).c_str());
        return 1;
    }
    if (outcome.code != kErrNone) {
        return ReportFailure(fileName, outcome.code);
    }
    std::printf("%s: %" PRIu64 " bytes (%s)\n", fileName, outcome.bytes,
                DescribeSettings(outcome).c_str());
    return 0;
}

} // namespace

int RunSave(char** arguments) {
    SaveOptions options;
    std::string message;
    if (!ParseSaveOptions(arguments + 2, options, message)) {
        if (message.empty()) {
            return ReportUsage((std::string("usage: kvgif save ") + kSaveArguments).c_str());
        }
        return ReportUsage(message.c_str());
    }
    DocumentPtr doc = ReadImageFileOrReport(arguments[0]);
    if (!doc) {
        return 1;
    }
    WarnOfRepairs(arguments[0], *doc);
    if (!options.operations.empty()) {
        if (PhaseTimer* timer = CommandPhases(); timer != nullptr) {
            timer->Start("edit");
        }
        if (ApplySequenceOptions(*doc, options.operations) != 0) {
            return 1;
        }
    }
    if (PhaseTimer* timer = CommandPhases(); timer != nullptr) {
        timer->Start("write");
    }
    const GifWriteMode mode =
        options.exact ? GifWriteMode::kExact : GifWriteMode::kUnchangedTransparent;
    const OptimiseOptions& optimise = options.optimise;
    if (optimise.maxSize) {
        return SaveWithinTarget(arguments[1], *doc, optimise, mode);
    }
    if (optimise.lossy != 0 || optimise.colours.colours < kMaxQuantisedColours) {
        if (const FileResult result =
                SaveOptimised(arguments[1], *doc, optimise.colours, optimise.lossy, mode);
            result.failed()) {
            return ReportFailure(result);
        }
        return 0;
    }
    if (const FileResult result = WriteGif(arguments[1], doc.get(), mode, CommandPhases());
        result.failed()) {
        return ReportFailure(result);
    }
    return 0;
}

} // namespace kv::kvgif
