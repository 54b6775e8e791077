// kvgif save IN OUT [--exact] [OPERATION...]: read a GIF, BMP, PNG, APNG or
// WebP file, a video or a folder of PNG, JPEG or BMP pictures (told apart by
// content), apply the sequence operations in the order given and write it
// as the output's name asks (picture_file.h): GIF, APNG (.png), WebP (.webp;
// lossless unless --quality), MP4 (.mp4), WebM (.webm) or a PNG sequence (a
// folder: FOLDER/frame-0001.png, ...). --start, --end, --fps and --size choose
// the part of a video read, its frame rate and size. In a GIF, unchanged
// pixels are written as transparent unless --exact (anywhere
// after OUT) asks for every pixel as the frame holds it. --colours, --dither
// and --lossy set how a GIF is coded (--colours and --dither reduce the
// colours of the others too); --max-size searches those settings for the
// best GIF within a size and writes nothing when none fits.

#include "commands.h"
#include "document_handle.h"
#include "failure_report.h"
#include "gif_writer.h"
#include "image_file_reader.h"
#include "phase_timer.h"
#include "picture_file.h"
#include "repair_report.h"
#include "sequence_options.h"
#include "size_target_search.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace kv::kvgif {

const char* const kSaveArguments =
    "IN OUT [--exact] [--frames FIRST-LAST] [--reverse] [--yoyo] [--speed FACTOR] "
    "[--delay HUNDREDTHS] [--dedupe[=PERCENT[,DISTANCE]]] "
    "[--resize PERCENT%|WIDTHxHEIGHT[:nearest|smooth]] [--crop X,Y,WIDTH,HEIGHT|content] "
    "[--rotate 90|180|270] [--flip h|v] [--max-size BYTES[K|M]] [--drop-frames] [--lossy 0-200] "
    "[--colours 2-256] [--dither none|ordered|diffusion[:STRENGTH]] [--quality 0-100] "
    "[--start SECONDS] [--end SECONDS] [--fps RATE] [--size WxH|Wx|xH]";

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

// Writes a format other than GIF; the colours are reduced first when asked.
int SaveOtherFormat(const char* fileName, PictureFormat format, GifDocument& doc,
                    const OptimiseOptions& optimise) {
    if (optimise.colours.colours < kMaxQuantisedColours) {
        if (const ErrorCode error = QuantiseColours(doc, optimise.colours); error != kErrNone) {
            return ReportFailure(fileName, error);
        }
    }
    WebpSettings webp;
    webp.lossless = !optimise.quality.has_value();
    webp.quality = optimise.quality.value_or(webp.quality);
    const FileResult result = WritePictureFile(fileName, doc, format, webp);
    return result.failed() ? ReportFailure(result) : 0;
}

// The options that only one output format takes, refused for the others.
bool OptionsFitFormat(PictureFormat format, const SaveOptions& options) {
    const OptimiseOptions& optimise = options.optimise;
    if (format != PictureFormat::kGif &&
        (optimise.maxSize || optimise.lossy != 0 || optimise.dropFrames || options.exact)) {
        ReportUsage("--max-size, --drop-frames, --lossy and --exact are for GIF output");
        return false;
    }
    if (format != PictureFormat::kWebp && optimise.quality) {
        ReportUsage("--quality is for WebP output (.webp)");
        return false;
    }
    return true;
}

// Reads IN; a video is read with the video options and takes --colours
// and --dither while its frames come onto the palette.
DocumentPtr ReadInput(const char* fileName, SaveOptions& options) {
    if (PictureFormatOfFile(fileName) != PictureFormat::kVideo) {
        if (options.video.given) {
            ReportUsage("--start, --end, --fps and --size are for video input");
            return nullptr;
        }
        return ReadImageFileOrReport(fileName);
    }
    VideoImport import = options.video.import;
    ColourQuantisation& colours = options.optimise.colours;
    import.colours = colours.colours;
    if (options.optimise.ditherGiven) {
        import.dithering = colours.strength > 0 ? colours.dithering : Dithering::kNone;
    }
    colours = ColourQuantisation{};
    return ReadVideoOrReport(fileName, import);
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
    const PictureFormat output = OutputFormatForName(arguments[1]);
    if (!OptionsFitFormat(output, options)) {
        return 1;
    }
    DocumentPtr doc = ReadInput(arguments[0], options);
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
    if (output != PictureFormat::kGif) {
        return SaveOtherFormat(arguments[1], output, *doc, options.optimise);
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
