#pragma once
// Animations as sequences of pictures, one picture a frame.
//
// Reading: a folder (every PNG, JPEG or BMP file in it, sequence_picture.h)
// or a list of such files, every picture the size of the first, all with
// one delay. Writing: frame N of the document becomes STEM-NNNN.png (four
// digits at least, from 0001), a whole frame on the document's palette; all
// files are written before any replaces a file of the same name, so a failed
// write leaves none behind, and the frame files of an earlier, longer
// sequence of the same stem are removed after.

#include "file_result.h"
#include "gif_document.h"
#include "rgba_animation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct SequenceSettings {
    uint16_t delay = 10; // hundredths of a second, every frame
    TrueColourImport colours;
};

// The paths sorted by their file names in natural order ("frame2" before
// "frame10", natural_order.h).
void SortNaturally(std::vector<std::string>& paths);

// The picture files of the folder in natural order (none when it has none
// or cannot be read).
std::vector<std::string> PictureFilesInFolder(const char* folder);

// Reads the files, in the order given, into a new document named name,
// handed out only on success. Fails with kErrEmptySequence (no file),
// kErrSequencePicture (a file not a PNG, JPEG or BMP picture, or damaged),
// kErrSequenceSize (a picture not the size of the first), kErrOpen or
// kErrRead, each naming the file, or with the codes of DocumentFromRgba
// naming name.
FileResult ReadPictureSequence(const std::vector<std::string>& files,
                               const SequenceSettings& settings, const char* name,
                               GifDocument** document);

// ReadPictureSequence of the folder's pictures, the document named after
// the folder.
FileResult ReadPictureFolder(const char* folder, const SequenceSettings& settings,
                             GifDocument** document);

// The name of frame index (from 0) for stem.
std::string SequenceFileName(const std::string& stem, size_t index);

// Writes every frame as SequenceFileName(stem, i), then removes the files
// named so for the frames after the last (only those). Fails with
// kErrNoFrames, kErrMemory, kErrCreate or kErrWrite naming the file
// concerned.
FileResult WritePngSequence(const std::string& stem, const GifDocument& doc);

} // namespace kv
