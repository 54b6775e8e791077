#include "image_file_reader.h"

namespace kv::kvgif {

DocumentPtr ReadImageFileOrReport(const char* fileName, PictureFormat* format) {
    const PictureFormat found = PictureFormatOfFile(fileName);
    if (format != nullptr) {
        *format = found;
    }
    if (found == PictureFormat::kGif || found == PictureFormat::kUnknown) {
        // The GIF reader times its phases and names a file of no known kind.
        return ReadGifOrReport(fileName);
    }
    return ReadDocumentOrReport(ReadPictureFile, fileName);
}

const char* FormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::kGif:
        return "GIF";
    case PictureFormat::kBitmap:
        return "BMP";
    case PictureFormat::kPng:
        return "PNG";
    case PictureFormat::kWebp:
        return "WebP";
    case PictureFormat::kPngSequence:
        return "PNG sequence";
    case PictureFormat::kUnknown:
        break;
    }
    return "unknown";
}

} // namespace kv::kvgif
