// kvgif save IN OUT [--exact] [OPERATION...]: read a GIF file (or a BMP file
// or bitmap array), apply the sequence operations in the order given and
// write it as GIF; unchanged pixels are written as transparent unless
// --exact (anywhere after OUT) asks for every pixel as the frame holds it.

#include "commands.h"
#include "document_handle.h"
#include "failure_report.h"
#include "gif_writer.h"
#include "image_file_reader.h"
#include "phase_timer.h"
#include "repair_report.h"
#include "sequence_options.h"

#include <string>

namespace kv::kvgif {

const char* const kSaveArguments =
    "IN OUT [--exact] [--frames FIRST-LAST] [--reverse] [--yoyo] [--speed FACTOR] "
    "[--delay HUNDREDTHS] [--dedupe[=PERCENT[,DISTANCE]]] "
    "[--resize PERCENT%|WIDTHxHEIGHT[:nearest|smooth]] [--crop X,Y,WIDTH,HEIGHT|content] "
    "[--rotate 90|180|270] [--flip h|v]";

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
    if (const FileResult result = WriteGif(arguments[1], doc.get(), mode, CommandPhases());
        result.failed()) {
        return ReportFailure(result);
    }
    return 0;
}

} // namespace kv::kvgif
