#pragma once
// A whole file read into memory, or written from it, for the formats coded
// in memory (PNG, APNG, WebP).

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// Reads the file whole. Returns kErrNone, kErrOpen, kErrRead or kErrMemory.
ErrorCode ReadFileContents(const char* fileName, std::vector<uint8_t>* bytes);

// Writes the bytes as the file, replacing it only once all are written
// (replacing_file.h). Returns kErrNone, kErrCreate or kErrWrite.
ErrorCode WriteFileContents(const char* fileName, const uint8_t* bytes, size_t size);

} // namespace kv
