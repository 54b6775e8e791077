/*
 * Turns a list of picture files into one document, and a document into numbered PNG files. Reading
 * decodes the files one after another into an RgbaAnimation, checks each against the size of the
 * first and converts the whole at the end, so the caller's pointer is set only on success. Writing
 * goes in three phases whose order matters: all frames are encoded and written to temporary files,
 * then each is committed to its final name, then leftover frames of a longer earlier sequence are
 * removed.
 */
#include "png_sequence.h"

#include "file_contents.h"
#include "natural_order.h"
#include "png_writer.h"
#include "replacing_file.h"
#include "sequence_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>

namespace kv {

namespace {

// The frame number of a file name stem-NNNN.png as SequenceFileName makes
// it, or 0 for any other name.
size_t SequenceNumberOf(const std::string& fileName, const std::string& stemName) {
    constexpr std::string_view kEnding = ".png";
    // For the stem "cat" the digits start at 4, so "cat-0012.png" is just long enough (4 + 4 + 4)
    // and yields 12. The length test comes first because it keeps the later index and offsets
    // inside the name.
    const size_t digitsAt = stemName.size() + 1;
    if (fileName.size() < digitsAt + 4 + kEnding.size() ||
        fileName.compare(0, stemName.size(), stemName) != 0 || fileName[stemName.size()] != '-' ||
        fileName.compare(fileName.size() - kEnding.size(), kEnding.size(), kEnding) != 0) {
        return 0;
    }
    size_t number = 0;
    for (size_t i = digitsAt; i < fileName.size() - kEnding.size(); ++i) {
        // Stopping at this limit leaves room for one more digit: number * 10 + 9 cannot overflow.
        if (fileName[i] < '0' || fileName[i] > '9' || number > SIZE_MAX / 10 - 1) {
            return 0;
        }
        number = number * 10 + size_t(fileName[i] - '0');
    }
    return number;
}

// Removes the frame files of stem numbered above count, left by an earlier
// write of more frames. A file that cannot be removed stays: the new frames
// are all in place by then.
void RemoveFramesAfter(const std::string& stem, size_t count) {
    const std::filesystem::path stemPath(stem);
    const std::string stemName = stemPath.filename().string();
    // A stem such as "cat" has an empty parent path, which cannot be walked, so the current folder
    // is named outright.
    const std::filesystem::path folder =
        stemPath.has_parent_path() ? stemPath.parent_path() : std::filesystem::path(".");
    // Paths are collected first because it is unspecified whether a running directory walk still
    // sees entries removed meanwhile.
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Foreign names give 0, which never exceeds count. With a count of 3, frame 0004 is stale
        // and 0003 stays.
        if (SequenceNumberOf(entry->path().filename().string(), stemName) > count &&
            entry->is_regular_file(error)) {
            stale.push_back(entry->path());
        }
    }
    for (const std::filesystem::path& path : stale) {
        std::filesystem::remove(path, error);
    }
}

} // namespace

void SortNaturally(std::vector<std::string>& paths) {
    // Folders are ignored, so files from different folders are interleaved by file name alone, and
    // equal names come out in no fixed order.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return NaturalLess(std::filesystem::path(a).filename().string(),
                           std::filesystem::path(b).filename().string());
    });
}

std::vector<std::string> PictureFilesInFolder(const char* folder) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code forms end the walk instead of throwing, so an unreadable folder gives an
    // empty list, which ReadPictureSequence reports as kErrEmptySequence.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) &&
            IsSequencePictureName(entry->path().filename().string())) {
            files.push_back(entry->path().string());
        }
    }
    SortNaturally(files);
    return files;
}

FileResult ReadPictureSequence(const std::vector<std::string>& files,
                               const SequenceSettings& settings, const char* name,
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
            if (ErrorCode error = DecodeSequencePicture(bytes.data(), bytes.size(), &picture);
                error != kErrNone) {
                return FileResult::Failure(error, file);
            }
            // An empty frame list marks the first picture, whose size the others must match.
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

FileResult ReadPictureFolder(const char* folder, const SequenceSettings& settings,
                             GifDocument** document) {
    return ReadPictureSequence(PictureFilesInFolder(folder), settings, folder, document);
}

std::string SequenceFileName(const std::string& stem, size_t index) {
    char number[32];
    // Index 0 gives "-0001.png" and index 9999 gives "-10000.png": the 4 is a minimum width, so
    // longer numbers are not cut.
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
        // Encoding comes before opening, so a frame that fails to encode is never opened for
        // writing.
        if (ErrorCode error = EncodePngFrame(doc, *image, &bytes); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
        if (ErrorCode error = file.Open(name.c_str()); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.file()) != bytes.size()) {
            return FileResult::Failure(kErrWrite, name);
        }
        // fwrite may only have buffered the data, so a full disk can first show up at closing;
        // this result is part of the write.
        if (ErrorCode error = file.Close(); error != kErrNone) {
            return FileResult::Failure(error, name);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (ErrorCode error = files[i]->Commit(); error != kErrNone) {
            return FileResult::Failure(error, SequenceFileName(stem, i));
        }
    }
    // The count equals the highest frame number just written, since numbers start at 1.
    RemoveFramesAfter(stem, files.size());
    return FileResult::Success(stem);
}

} // namespace kv
