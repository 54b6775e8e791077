#pragma once
// The process-wide error state of the document core: every reader, writer and
// document operation sets it; the message display reads and clears it.

#include "error_codes.h"

#include <cstdint>

namespace kv {

constexpr int kLastFileNameMax = 256;

extern int32_t LastError;
extern char LastFileName[kLastFileNameMax + 1];

// Copies at most kLastFileNameMax characters of name into LastFileName.
void SetLastFileName(const char* name);

} // namespace kv
