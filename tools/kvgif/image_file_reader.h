#pragma once
// Reading an input picture of any kind kvgif accepts.

#include "document_handle.h"
#include "picture_file.h"
#include "video_reader.h"

namespace kv::kvgif {

// Reads a GIF, BMP (or bitmap array), PNG, APNG or WebP file or a video
// (default settings), told apart by content, or a folder of PNG files; on
// failure reports it and returns none.
// format (when given) tells which kind it was.
DocumentPtr ReadImageFileOrReport(const char* fileName, PictureFormat* format = nullptr);

// Reads a video with settings; on failure reports it and returns none.
DocumentPtr ReadVideoOrReport(const char* fileName, const VideoImport& settings);

// The name of a format, for messages and kvgif info.
const char* FormatName(PictureFormat format);

} // namespace kv::kvgif
