// kvgif bmp IN OUT [--os2]: write the first frame of a GIF or BMP file as an
// 8-bit bitmap, with the Windows 3 header or the OS/2 1.x header.

#include "bmp_writer.h"
#include "commands.h"
#include "failure_report.h"
#include "image_file_reader.h"

#include <cstring>

namespace kv::kvgif {

int RunBmp(char** arguments) {
    int headerKind = kBmpHeaderWindows;
    if (arguments[2] != nullptr) {
        if (std::strcmp(arguments[2], "--os2") != 0) {
            return ReportUsage("usage: kvgif bmp IN OUT [--os2]");
        }
        headerKind = kBmpHeaderOs2;
    }
    DocumentPtr doc = ReadImageFileOrReport(arguments[0]);
    if (!doc) {
        return 1;
    }
    if (const FileResult result = WriteBmp(arguments[1], doc.get(), headerKind); result.failed()) {
        return ReportFailure(result);
    }
    return 0;
}

} // namespace kv::kvgif
