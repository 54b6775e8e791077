#pragma once
// The process-wide error state of the document core: every reader, writer and
// document operation sets it; the message display reads and clears it.

#include <cstdint>

namespace kv {

// Error codes (0 = no error).
enum ErrorCode : int32_t {
    kErrNone = 0,
    kErrMemory = 1,
    kErrRead = 2,
    kErrWrite = 3,
    kErrCreate = 4,
    kErrOpen = 5,
    kErrLzwCodeSize = 103,
    kErrLzwData = 104,
    kErrNotGif = 105,
    kErrBitmapFormat = 200,
};

constexpr int kLastFileNameMax = 256;

extern int32_t LastError;
extern char LastFileName[kLastFileNameMax + 1];

// Copies at most kLastFileNameMax characters of name into LastFileName.
void SetLastFileName(const char* name);

} // namespace kv
