#include "image_file_reader.h"

#include "bmp_reader.h"
#include "file_extension.h"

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

DocumentPtr ReadImageFileOrReport(const char* fileName) {
    if (!IsBitmapName(fileName)) {
        return ReadGifOrReport(fileName);
    }
    return ReadDocumentOrReport(ReadBitmap, fileName);
}

} // namespace kv::kvgif
