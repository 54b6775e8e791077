#pragma once
// Every kind of picture file the program reads, told apart by its content
// (the signature), never by its name, and the kind a name asks to write.

#include "file_result.h"
#include "gif_document.h"
#include "webp_file.h"

#include <cstddef>
#include <cstdint>

namespace kv {

enum class PictureFormat : uint8_t {
    kGif,
    kBitmap,      // BMP file or OS/2 bitmap array
    kPng,         // PNG or APNG
    kWebp,        // still or animated
    kPngSequence, // a folder of pictures (PNG, JPEG or BMP); written as PNG files
    kVideo,       // anything else FFmpeg's libraries open (read only)
    kMp4,         // H.264 in MP4 (written only; read as kVideo)
    kWebm,        // VP9 in WebM (written only; read as kVideo)
    kUnknown,
};

// The format whose signature the bytes start with.
PictureFormat DetectPictureFormat(const uint8_t* bytes, size_t size);

// The format of the file's first bytes, kPngSequence for a folder, kVideo
// when none of the signatures matches but FFmpeg's probe takes it, kUnknown
// when it cannot be read or nothing knows it.
PictureFormat PictureFormatOfFile(const char* fileName);

// Reads a GIF, BMP, PNG, APNG or WebP file, a folder of pictures (PNG, JPEG
// or BMP; a delay of 10 hundredths each) or a video (video_reader.h, its
// default settings), chosen by PictureFormatOfFile, into a new document. A
// file of no known kind is read as GIF and so fails with kErrNotGif. A
// damaged GIF read with repairs succeeds as ReadGif does.
FileResult ReadPictureFile(const char* fileName, GifDocument** document);

// The format an output name asks for: a folder (a name ending in "/" or an
// existing folder) a PNG sequence, ".png" APNG, ".webp" WebP, ".mp4" MP4,
// ".webm" WebM (any case), and any other name GIF.
PictureFormat OutputFormatForName(const char* fileName);

// Writes doc as format: GIF (gif_writer.h, its default mode), APNG, WebP with
// webp's settings, MP4 or WebM (video_writer.h), or a PNG sequence into the folder fileName (made
// when missing) as frame-0001.png, frame-0002.png, ... (png_sequence.h). Nothing is left
// half-written on failure. Fails with the writer's codes.
FileResult WritePictureFile(const char* fileName, GifDocument& doc, PictureFormat format,
                            const WebpSettings& webp = {});

} // namespace kv
