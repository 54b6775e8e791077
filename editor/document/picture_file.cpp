/*
 * Picks the reader or writer for a picture file and passes its result straight back. Reading goes
 * by content: PictureFormatOfFile examines the path and its first bytes, and ReadPictureFile calls
 * the matching reader, which gets the name and not the open file. Writing goes by name:
 * OutputFormatForName gives a format for the caller to hand to WritePictureFile. GIF is the
 * fallback in both directions.
 */
#include "picture_file.h"

#include "apng_reader.h"
#include "bmp_reader.h"
#include "file_extension.h"
#include "gif_reader.h"
#include "gif_writer.h"
#include "png_chunks.h"
#include "png_sequence.h"
#include "png_writer.h"
#include "video_decoder.h"
#include "video_reader.h"
#include "video_writer.h"
#include "webp_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kv {

namespace {

// The error_code overload does not throw for a path that is missing or cannot be examined; it then
// returns false, so such a path counts as no folder.
bool IsFolder(const char* fileName) {
    std::error_code error;
    return std::filesystem::is_directory(fileName, error);
}

// Only the file's own extension is lowered, and only for A to Z, so wanted must be given in lower
// case.
bool ExtensionIs(const char* fileName, const char* wanted) {
    const char* extension = FileExtension(fileName);
    if (extension == nullptr) {
        return false;
    }
    for (; *extension != '\0' && *wanted != '\0'; ++extension, ++wanted) {
        const char c =
            *extension >= 'A' && *extension <= 'Z' ? char(*extension - 'A' + 'a') : *extension;
        if (c != *wanted) {
            return false;
        }
    }
    // The loop stops at the shorter text, so both must have ended: "web" agrees with "webp" as far
    // as it goes but is still refused.
    return *extension == '\0' && *wanted == '\0';
}

} // namespace

PictureFormat DetectPictureFormat(const uint8_t* bytes, size_t size) {
    // Each size test comes before its memcmp so that a short buffer is not read past its end. The
    // four bytes are shared by GIF87a and GIF89a.
    if (size >= 4 && std::memcmp(bytes, "GIF8", 4) == 0) {
        return PictureFormat::kGif;
    }
    if (HasPngSignature(bytes, size)) {
        return PictureFormat::kPng;
    }
    if (HasWebpSignature(bytes, size)) {
        return PictureFormat::kWebp;
    }
    if (size >= 2 && (std::memcmp(bytes, "BM", 2) == 0 || std::memcmp(bytes, "BA", 2) == 0)) {
        return PictureFormat::kBitmap;
    }
    return PictureFormat::kUnknown;
}

PictureFormat PictureFormatOfFile(const char* fileName) {
    if (IsFolder(fileName)) {
        return PictureFormat::kPngSequence;
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return PictureFormat::kUnknown;
    }
    // A picture's signature is in its first bytes; only a file without one
    // is read further, enough for FFmpeg's probe to tell containers apart.
    std::vector<uint8_t> head(12);
    // Cutting head to what was read keeps the zero filling of a shorter file out of the detection.
    head.resize(std::fread(head.data(), 1, head.size(), file));
    PictureFormat format = DetectPictureFormat(head.data(), head.size());
    // Fewer than 12 bytes means that the file has ended and there is nothing more to probe.
    if (format == PictureFormat::kUnknown && head.size() == 12) {
        head.resize(64 * 1024);
        // The file position is already 12 bytes in, so this read continues behind them. A file of
        // 1000 bytes ends with a head of 12 + 988.
        head.resize(12 + std::fread(head.data() + 12, 1, head.size() - 12, file));
        if (LooksLikeVideo(head.data(), head.size())) {
            format = PictureFormat::kVideo;
        }
    }
    std::fclose(file);
    return format;
}

FileResult ReadPictureFile(const char* fileName, GifDocument** document) {
    switch (PictureFormatOfFile(fileName)) {
    case PictureFormat::kBitmap:
        return ReadBitmap(fileName, document);
    case PictureFormat::kPng:
        return ReadApng(fileName, document);
    case PictureFormat::kWebp:
        return ReadWebp(fileName, document);
    case PictureFormat::kPngSequence:
        return ReadPictureFolder(fileName, SequenceSettings{}, document);
    case PictureFormat::kVideo:
        return ReadVideo(fileName, VideoImport{}, document);
    case PictureFormat::kGif:
    // PictureFormatOfFile reports MP4 and WebM files as kVideo, so these two cases do not arise
    // from it.
    case PictureFormat::kMp4:
    case PictureFormat::kWebm:
    case PictureFormat::kUnknown:
        break;
    }
    return ReadGif(fileName, document);
}

PictureFormat OutputFormatForName(const char* fileName) {
    const size_t length = std::strlen(fileName);
    // The length test guards the index for an empty name. The folder test precedes the extensions,
    // so an existing folder named "a.png" still gets a sequence.
    if ((length > 0 && fileName[length - 1] == '/') || IsFolder(fileName)) {
        return PictureFormat::kPngSequence;
    }
    if (ExtensionIs(fileName, "png")) {
        return PictureFormat::kPng;
    }
    if (ExtensionIs(fileName, "webp")) {
        return PictureFormat::kWebp;
    }
    if (ExtensionIs(fileName, "mp4")) {
        return PictureFormat::kMp4;
    }
    if (ExtensionIs(fileName, "webm")) {
        return PictureFormat::kWebm;
    }
    return PictureFormat::kGif;
}

FileResult WritePictureFile(const char* fileName, GifDocument& doc, PictureFormat format,
                            const WebpSettings& webp) {
    switch (format) {
    case PictureFormat::kPng:
        return WriteApng(fileName, doc);
    case PictureFormat::kWebp:
        return WriteWebp(fileName, doc, webp);
    case PictureFormat::kPngSequence: {
        std::error_code error;
        std::filesystem::create_directories(fileName, error);
        // Success is judged by the folder being there, not by the error from creating it, so an
        // existing folder serves as well as a new one.
        if (!std::filesystem::is_directory(fileName, error)) {
            return FileResult::Failure(kErrCreate, fileName);
        }
        return WritePngSequence((std::filesystem::path(fileName) / "frame").string(), doc);
    }
    case PictureFormat::kMp4:
        return WriteVideo(fileName, doc, VideoCoding::kH264Mp4);
    case PictureFormat::kWebm:
        return WriteVideo(fileName, doc, VideoCoding::kVp9Webm);
    case PictureFormat::kGif:
    // Bitmaps and kVideo have no writer here and come out as GIF instead of failing.
    case PictureFormat::kBitmap:
    case PictureFormat::kVideo:
    case PictureFormat::kUnknown:
        break;
    }
    return WriteGif(fileName, &doc);
}

} // namespace kv
