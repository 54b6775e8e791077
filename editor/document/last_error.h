#pragma once
// The error state of the document core: every reader, writer and document
// operation sets it; the message display reads and clears it. Each thread
// has its own, so a file written in the background never disturbs what the
// user interface is about to report.

#include "error_codes.h"

#include <cstdint>

namespace kv {

constexpr int kLastFileNameMax = 256;

// constinit: the variables need no initialisation call on first use, so an
// access is a plain thread-local load or store (GCC 12 miscompiles the null
// check of that call under -fsanitize=undefined).

extern constinit thread_local int32_t LastError;
extern constinit thread_local char LastFileName[kLastFileNameMax + 1];

// Copies at most kLastFileNameMax characters of name into LastFileName.
void SetLastFileName(const char* name);

} // namespace kv
