#pragma once
// The chunk layout of PNG files (and so of APNG files): the signature, then
// chunks of a big-endian length, a 4-letter type, the data and a CRC-32 of
// type and data.

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool HasPngSignature(const uint8_t* bytes, size_t size);

uint32_t GetU32Be(const uint8_t* p);
void AppendU32Be(std::vector<uint8_t>& bytes, uint32_t value);
void AppendU16Be(std::vector<uint8_t>& bytes, uint16_t value);

// Appends one chunk: length, type, data and the CRC of type and data.
void AppendPngChunk(std::vector<uint8_t>& file, const char type[4], const uint8_t* data,
                    size_t size);
inline void AppendPngChunk(std::vector<uint8_t>& file, const char type[4],
                           const std::vector<uint8_t>& data) {
    AppendPngChunk(file, type, data.data(), data.size());
}

struct PngChunk {
    char type[5]; // zero-terminated
    const uint8_t* data;
    uint32_t size;
};

// Walks the chunks of a PNG file in memory, checking each one's length and
// CRC. The bytes must outlive the walk.
class PngChunkWalk {
  public:
    PngChunkWalk(const uint8_t* bytes, size_t size);

    // kErrNotPng when the signature is missing, kErrNone otherwise.
    ErrorCode Start();
    // The next chunk: kErrNone with the chunk, kErrPngChunk when the chunk
    // runs past the end of the file or fails its CRC, kErrRead at the end of
    // the file with no IEND chunk before it.
    ErrorCode Next(PngChunk* chunk);

  private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace kv
