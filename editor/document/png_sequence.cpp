#include "png_sequence.h"

#include "file_contents.h"
#include "natural_order.h"
#include "png_picture.h"
#include "png_writer.h"
#include "replacing_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace kv {

namespace {

bool HasPngExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return extension == ".png";
}

} // namespace

std::vector<std::string> PngFilesInFolder(const char* folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && HasPngExtension(entry->path())) {
            files.push_back(entry->path().string());
        }
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return NaturalLess(std::filesystem::path(a).filename().string(),
                           std::filesystem::path(b).filename().string());
    });
    return files;
}

FileResult ReadPngSequence(const std::vector<std::string>& files,
                           const PngSequenceSettings& settings, const char* name,
                           GifDocument** document) {
    if (files.empty()) {
        return FileResult::Failure(kErrEmptySequence, name);
    }
    try {
        RgbaAnimation animation;
        animation.plays = 0;
        std::vector<uint8_t> bytes;
        for (const std::string& file : files) {
            if (ErrorCode error = ReadFileContents(file.c_str(), &bytes); error != kErrNone) {
                return FileResult::Failure(error, file);
            }
            PngPicture picture;
            if (ErrorCode error = DecodePngPicture(bytes.data(), bytes.size(), &picture);
                error != kErrNone) {
                return FileResult::Failure(
                    error == kErrNotPng || error == kErrPngChunk ? kErrSequencePicture : error,
                    file);
            }
            if (animation.frames.empty()) {
                animation.width = picture.width;
                animation.height = picture.height;
            } else if (picture.width != animation.width || picture.height != animation.height) {
                return FileResult::Failure(kErrSequenceSize, file);
            }
            RgbaFrame frame;
            frame.rgba = std::move(picture.rgba);
            frame.delay = settings.delay;
            animation.frames.push_back(std::move(frame));
        }
        DocumentPtr doc;
        if (ErrorCode error = DocumentFromRgba(animation, settings.colours, name, &doc);
            error != kErrNone) {
            return FileResult::Failure(error, name);
        }
        *document = doc.release();
        return FileResult::Success(name);
    } catch (const std::bad_alloc&) {
        return FileResult::Failure(kErrMemory, name);
    }
}

FileResult ReadPngFolder(const char* folder, const PngSequenceSettings& settings,
                         GifDocument** document) {
    return ReadPngSequence(PngFilesInFolder(folder), settings, folder, document);
}

std::string SequenceFileName(const std::string& stem, size_t index) {
    char number[32];
    std::snprintf(number, sizeof number, "-%04zu.png", index + 1);
    return stem + number;
}

FileResult WritePngSequence(const std::string& stem, const GifDocument& doc) {
    if (Images(doc).empty()) {
        return FileResult::Failure(kErrNoFrames, stem);
    }
    // Every file is written and closed beside its target, then all are
    // renamed; the temporary files of a failed write are removed with them.
    std::vector<std::unique_ptr<ReplacingFile>> files;
    std::vector<uint8_t> bytes;
    size_t index = 0;
    for (const ImageBlock* image : Images(doc)) {
        const std::string name = SequenceFileName(stem, index++);
        try {
            files.push_back(std::make_unique<ReplacingFile>());
        } catch (const std::bad_alloc&) {
            return FileResult::Failure(kErrMemory, name);
        }
        ReplacingFile& file = *files.back();
        if (ErrorCode error = EncodePngFrame(doc, *image, &bytes); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
        if (ErrorCode error = file.Open(name.c_str()); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.file()) != bytes.size()) {
            return FileResult::Failure(kErrWrite, name);
        }
        if (ErrorCode error = file.Close(); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (ErrorCode error = files[i]->Commit(); error != kErrNone) {
            return FileResult::Failure(error, SequenceFileName(stem, i));
        }
    }
    return FileResult::Success(stem);
}

} // namespace kv
