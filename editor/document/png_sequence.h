#pragma once
// Animations as sequences of PNG files, one picture a frame.
//
// Reading: a folder (every file in it named *.png, any case) or a list of
// files, in natural order (natural_order.h), every picture the size of the
// first, all with one delay. Writing: frame N of the document becomes
// STEM-NNNN.png (four digits at least, from 0001), a whole frame on the
// document's palette; all files are written before any replaces a file of
// the same name, so a failed write leaves none behind.

#include "file_result.h"
#include "gif_document.h"
#include "rgba_animation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct PngSequenceSettings {
    uint16_t delay = 10; // hundredths of a second, every frame
    TrueColourImport colours;
};

// The PNG files of the folder in natural order (none when it has none or
// cannot be read).
std::vector<std::string> PngFilesInFolder(const char* folder);

// Reads the files, in the order given, into a new document named name,
// handed out only on success. Fails with kErrEmptySequence (no file),
// kErrSequencePicture (a file not a PNG picture or damaged), kErrSequenceSize
// (a picture not the size of the first), kErrOpen or kErrRead, each naming
// the file, or with the codes of DocumentFromRgba naming name.
FileResult ReadPngSequence(const std::vector<std::string>& files,
                           const PngSequenceSettings& settings, const char* name,
                           GifDocument** document);

// ReadPngSequence of the folder's PNG files, the document named after the folder.
FileResult ReadPngFolder(const char* folder, const PngSequenceSettings& settings,
                         GifDocument** document);

// The name of frame index (from 0) for stem.
std::string SequenceFileName(const std::string& stem, size_t index);

// Writes every frame as SequenceFileName(stem, i). Fails with kErrNoFrames,
// kErrMemory, kErrCreate or kErrWrite naming the file concerned.
FileResult WritePngSequence(const std::string& stem, const GifDocument& doc);

} // namespace kv
