/*
 * Reads and builds the chunk structure of PNG data in memory. PngChunkWalk must first pass Start,
 * which places it behind the signature; each Next then checks one chunk and moves past it, handing
 * out a pointer into the caller's bytes, not a copy. A failed Next leaves the position where it
 * was.
 */
#include "png_chunks.h"

#include <cstring>
#include <zlib.h>

namespace kv {

bool HasPngSignature(const uint8_t* bytes, size_t size) {
    return size >= sizeof kPngSignature &&
           std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

uint32_t GetU32Be(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void AppendU32Be(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value >> 24));
    bytes.push_back(uint8_t(value >> 16));
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

void AppendU16Be(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

void AppendPngChunk(std::vector<uint8_t>& file, const char type[4], const uint8_t* data,
                    size_t size) {
    AppendU32Be(file, uint32_t(size));
    const size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    if (size != 0) {
        file.insert(file.end(), data, data + size);
    }
    // The CRC covers type and data but not the length, hence the start at typeAt and the 4 + size
    // bytes.
    AppendU32Be(file, uint32_t(crc32(0L, file.data() + typeAt, uInt(4 + size))));
}

PngChunkWalk::PngChunkWalk(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

ErrorCode PngChunkWalk::Start() {
    if (!HasPngSignature(bytes_, size_)) {
        return kErrNotPng;
    }
    at_ = sizeof kPngSignature;
    return kErrNone;
}

ErrorCode PngChunkWalk::Next(PngChunk* chunk) {
    if (at_ == size_) {
        return kErrRead;
    }
    // Length and type, then the data and its CRC.
    if (size_ - at_ < 12) {
        return kErrPngChunk;
    }
    const uint8_t* head = bytes_ + at_;
    const uint32_t length = GetU32Be(head);
    // At least 12 bytes are known to remain, so the subtraction cannot wrap. With 20 bytes left, a
    // length of 8 fits and 9 is refused. PNG itself limits a length to 2^31 - 1.
    if (length > 0x7FFFFFFFu || size_ - at_ - 12 < length) {
        return kErrPngChunk;
    }
    const uint32_t stored = GetU32Be(head + 8 + length);
    if (uint32_t(crc32(0L, head + 4, uInt(4 + length))) != stored) {
        return kErrPngChunk;
    }
    std::memcpy(chunk->type, head + 4, 4);
    chunk->type[4] = '\0';
    chunk->data = head + 8;
    chunk->size = length;
    at_ += 12 + size_t(length);
    return kErrNone;
}

} // namespace kv
