#pragma once
// Little-endian writing to an open file.

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kv {

// Each returns kErrNone, or kErrWrite when the bytes were not all written.
ErrorCode WriteByte(std::FILE* file, uint8_t value);
ErrorCode WriteU16(std::FILE* file, uint16_t value);
ErrorCode WriteU32(std::FILE* file, uint32_t value);
ErrorCode WriteBytes(std::FILE* file, const void* data, size_t count);

} // namespace kv
