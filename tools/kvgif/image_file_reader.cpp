#include "image_file_reader.h"

#include "bmp_reader.h"
#include "failure_report.h"
#include "file_extension.h"
#include "last_error.h"

namespace kv::kvgif {
namespace {

bool IsBitmapName(const char* fileName) {
    const char* extension = FileExtension(fileName);
    if (extension == nullptr) {
        return false;
    }
    const char* bmp = "bmp";
    for (int i = 0; i < 3; ++i) {
        char c = extension[i];
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a'); // ASCII letters only, as the file dialogs compare
        }
        if (c != bmp[i]) {
            return false;
        }
    }
    return extension[3] == '\0';
}

} // namespace

DocumentHandle ReadImageFileOrReport(const char* fileName) {
    if (!IsBitmapName(fileName)) {
        return ReadGifOrReport(fileName);
    }
    GifDocument* doc = nullptr;
    int result = ReadBitmap(fileName, &doc);
    DocumentHandle handle(doc);
    if (result != 0) {
        ReportFailure(LastFileName, result);
        return nullptr;
    }
    return handle;
}

} // namespace kv::kvgif
