// kvgif save IN OUT [--exact]: read a GIF file (or a BMP file or bitmap array)
// and write it as GIF; unchanged pixels are written as transparent unless
// --exact asks for every pixel as the frame holds it.

#include "commands.h"
#include "document_handle.h"
#include "failure_report.h"
#include "gif_writer.h"
#include "image_file_reader.h"
#include "phase_timer.h"
#include "repair_report.h"

#include <cstring>

namespace kv::kvgif {

int RunSave(char** arguments) {
    GifWriteMode mode = GifWriteMode::kUnchangedTransparent;
    if (arguments[2] != nullptr) {
        if (std::strcmp(arguments[2], "--exact") != 0) {
            return ReportUsage("usage: kvgif save IN OUT [--exact]");
        }
        mode = GifWriteMode::kExact;
    }
    DocumentPtr doc = ReadImageFileOrReport(arguments[0]);
    if (!doc) {
        return 1;
    }
    WarnOfRepairs(arguments[0], *doc);
    if (PhaseTimer* timer = CommandPhases(); timer != nullptr) {
        timer->Start("write");
    }
    if (const FileResult result = WriteGif(arguments[1], doc.get(), mode, CommandPhases());
        result.failed()) {
        return ReportFailure(result);
    }
    return 0;
}

} // namespace kv::kvgif
