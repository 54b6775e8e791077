#pragma once
// The catalogue loader and kaltos read files: each fuzz input is written to a
// file of its own process in memory-backed storage and read back from there.

#include <cstddef>
#include <cstdint>

namespace kv {

// Replaces the process's input file (named after tag) with data and returns
// its path. Aborts when the file cannot be written, which would make every
// later run meaningless.
const char* WriteFuzzInputFile(const char* tag, const uint8_t* data, size_t size);

} // namespace kv
