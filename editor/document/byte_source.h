#pragma once
// The bytes of a file being read: either bytes in memory, or an open file
// read in large blocks so that byte-wise decoding costs no system call per
// byte. The readers take one of these, so that a file name, a clipboard or a
// fuzz input all go through the same code.

#include "error_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace kv {

class ByteSource {
  public:
    static constexpr size_t kBlockSize = 1 << 16;

    // Bytes in memory; they are not copied and must outlive the source.
    ByteSource(const uint8_t* data, size_t size);
    // An open file from its current position; the caller closes it. ok()
    // tells whether the block buffer could be allocated.
    explicit ByteSource(std::FILE* file);
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    bool ok() const { return file_ == nullptr || block_ != nullptr; }

    // Next byte, or -1 when there is no more.
    int ReadByte() {
        if (next_ == end_ && !Refill()) {
            return -1;
        }
        return *next_++;
    }

    // The next byte without taking it, or -1 when there is no more.
    int PeekByte() {
        if (next_ == end_ && !Refill()) {
            return -1;
        }
        return *next_;
    }

    // Reads exactly count bytes (out none: skips them); false on a short read.
    bool ReadBytes(uint8_t* out, size_t count);
    // Reads up to count bytes; returns how many there were.
    size_t ReadUpTo(uint8_t* out, size_t count);
    // Skips count bytes; false when the bytes end first.
    bool Skip(size_t count);
    // Passes over GIF data sub-blocks up to and including the terminator;
    // false when the bytes end first.
    bool SkipSubBlocks();
    // Moves to an absolute offset; false when that is not possible.
    bool Seek(uint64_t offset);
    // Offset of the next byte to be read.
    uint64_t Position() const { return blockStart_ + uint64_t(next_ - start_); }
    // Bytes between the current position and the end.
    uint64_t Remaining();

  private:
    bool Refill();

    std::FILE* file_ = nullptr;
    std::unique_ptr<uint8_t[]> block_;
    const uint8_t* start_ = nullptr; // the bytes at blockStart_
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
    uint64_t blockStart_ = 0;
};

// Little-endian fields; kErrNone, or kErrRead when the bytes end first.
ErrorCode ReadU16(ByteSource& source, uint16_t& value);
ErrorCode ReadU32(ByteSource& source, uint32_t& value);

} // namespace kv
