#pragma once
// Reading of bitmap files ("BM") and OS/2 bitmap arrays ("BA") into a new
// animation document, one frame per bitmap, all on one palette afterwards.

#include "byte_source.h"
#include "file_result.h"
#include "gif_document.h"

#include <cstddef>
#include <cstdint>

namespace kv {

constexpr uint16_t kBitmapType = 0x4D42;      // "BM"
constexpr uint16_t kBitmapArrayType = 0x4142; // "BA"

// Reads the file into a new document, returned through document whenever it
// could be created, also after an error (the caller frees it then). Fails
// with kErrMemory, kErrOpen, kErrRead or kErrBitmapFormat.
FileResult ReadBitmap(const char* fileName, GifDocument** document);

// The same from a file's bytes in memory; name is the name errors give.
FileResult ReadBitmapFromMemory(const uint8_t* bytes, size_t size, const char* name,
                                GifDocument** document);

// Reads one bitmap whose 2-byte type has just been read and appends it to
// document as a new frame with its own local colour table.
ErrorCode ReadBitmapImage(ByteSource& source, GifDocument* document, uint16_t type);

} // namespace kv
