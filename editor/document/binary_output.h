#pragma once
// Little-endian writing to an open file; every failure sets LastError = 3.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kv {

// Each returns 0, or 3 (write error) with LastError = 3.
int WriteByte(std::FILE* file, uint8_t value);
int WriteU16(std::FILE* file, uint16_t value);
int WriteU32(std::FILE* file, uint32_t value);
int WriteBytes(std::FILE* file, const void* data, size_t count);

} // namespace kv
