#pragma once
// The error state of the document core: every reader, writer and document
// operation sets it; the message display reads and clears it. Each thread
// has its own, so a file written in the background never disturbs what the
// user interface is about to report.

#include "error_codes.h"

#include <cstdint>

namespace kv {

constexpr int kLastFileNameMax = 256;

extern thread_local int32_t LastError;
extern thread_local char LastFileName[kLastFileNameMax + 1];

// Copies at most kLastFileNameMax characters of name into LastFileName.
void SetLastFileName(const char* name);

} // namespace kv
