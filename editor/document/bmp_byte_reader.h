#pragma once
// Buffered little-endian reading of a bitmap file: the file is read in large
// blocks so that the byte-wise RLE decoders cost no system call per byte.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kv {

class BmpByteReader {
  public:
    static constexpr size_t kBlockSize = 16384;

    explicit BmpByteReader(std::FILE* file) : file_(file) {}
    BmpByteReader(const BmpByteReader&) = delete;
    BmpByteReader& operator=(const BmpByteReader&) = delete;

    // Next byte, or -1 when the file has no more.
    int ReadByte() {
        if (next_ == end_ && !Refill()) {
            return -1;
        }
        return buffer_[next_++];
    }

    // Reads exactly count bytes (out none: skips them); false on a short read.
    bool ReadBytes(uint8_t* out, size_t count);
    // Skips count bytes; false when the file ends first.
    bool Skip(size_t count);
    // Moves to an absolute file offset; false when the seek fails.
    bool Seek(uint64_t offset);
    // Offset of the next byte to be read.
    uint64_t Position() const { return blockStart_ + next_; }
    // Bytes between the current position and the end of the file.
    uint64_t Remaining();

  private:
    bool Refill();

    std::FILE* file_;
    uint64_t blockStart_ = 0; // file offset of buffer_[0]
    size_t next_ = 0;
    size_t end_ = 0;
    uint8_t buffer_[kBlockSize];
};

// Little-endian fields; 0, or 2 when the file ends first.
int ReadU16(BmpByteReader& reader, uint16_t& value);
int ReadU32(BmpByteReader& reader, uint32_t& value);

} // namespace kv
