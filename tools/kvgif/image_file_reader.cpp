/*
 * Detects what kind of input a path holds and sends it to the matching reader, giving back a
 * document or none with the failure printed. A video read with the caller's own settings skips the
 * detection.
 */
#include "image_file_reader.h"

#include "failure_report.h"

namespace kv::kvgif {

DocumentPtr ReadImageFileOrReport(const char* fileName, PictureFormat* format) {
    const PictureFormat found = PictureFormatOfFile(fileName);
    // Set before reading, so the caller learns the kind even when the read fails.
    if (format != nullptr) {
        *format = found;
    }
    if (found == PictureFormat::kGif || found == PictureFormat::kUnknown) {
        // The GIF reader times its phases and names a file of no known kind.
        return ReadGifOrReport(fileName);
    }
    return ReadDocumentOrReport(ReadPictureFile, fileName);
}

DocumentPtr ReadVideoOrReport(const char* fileName, const VideoImport& settings) {
    GifDocument* read = nullptr;
    // The settings argument does not fit DocumentReader, so the steps of ReadDocumentOrReport are
    // repeated here.
    const FileResult result = ReadVideo(fileName, settings, &read);
    DocumentPtr doc(read);
    if (result.failed()) {
        ReportFailure(result);
        return nullptr;
    }
    return doc;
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
    case PictureFormat::kVideo:
        return "video";
    case PictureFormat::kMp4:
        return "MP4";
    case PictureFormat::kWebm:
        return "WebM";
    // Without a default label the compiler can warn about a format that has no name.
    case PictureFormat::kUnknown:
        break;
    }
    return "unknown";
}

} // namespace kv::kvgif
