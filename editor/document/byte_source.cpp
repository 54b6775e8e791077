/*
 * Serves bytes in sequence from a memory range or from a file read in blocks. Both use the same
 * window from start_ to end_, with next_ as the read point and blockStart_ as the offset of
 * start_. Reads and skips meet in ReadUpTo, which calls Refill once the window is used up.
 */
#include "byte_source.h"

#include "error_codes.h"

#include <climits>
#include <cstring>
#include <new>

namespace kv {

// The bytes are not copied, so they must outlive the source.
ByteSource::ByteSource(const uint8_t* data, size_t size)
    : start_(data), next_(data), end_(data + size) {}

// The window starts empty, so the first read refills. A failed allocation leaves block_ null,
// which Refill reports as end of data.
ByteSource::ByteSource(std::FILE* file)
    : file_(file), block_(new (std::nothrow) uint8_t[kBlockSize]), start_(block_.get()),
      next_(start_), end_(start_) {}

bool ByteSource::Refill() {
    if (file_ == nullptr || block_ == nullptr) {
        return false; // memory holds everything from the start
    }
    // Must run before end_ changes, as it needs the old block's length.
    blockStart_ += uint64_t(end_ - start_);
    next_ = start_;
    end_ = start_ + std::fread(block_.get(), 1, kBlockSize, file_);
    return end_ > next_;
}

size_t ByteSource::ReadUpTo(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (next_ == end_ && !Refill()) {
            break;
        }
        size_t take = size_t(end_ - next_);
        if (take > count - done) {
            take = count - done;
        }
        if (out != nullptr) { // none: skipping
            std::memcpy(out + done, next_, take);
        }
        next_ += take;
        done += take;
    }
    return done;
}

// On a short read the bytes that were available are already consumed.
bool ByteSource::ReadBytes(uint8_t* out, size_t count) {
    return ReadUpTo(out, count) == count;
}

bool ByteSource::Skip(size_t count) {
    return ReadBytes(nullptr, count);
}

bool ByteSource::Seek(uint64_t offset) {
    const uint64_t held = uint64_t(end_ - start_);
    // The end itself counts as held: with blockStart_ 4096 and 1000 bytes, offset 5096 just leaves
    // the window used up.
    if (offset >= blockStart_ && offset <= blockStart_ + held) {
        next_ = start_ + (offset - blockStart_); // already at hand
        return true;
    }
    if (file_ == nullptr || offset > uint64_t(LONG_MAX) ||
        std::fseek(file_, long(offset), SEEK_SET) != 0) {
        return false;
    }
    // Emptying the window forces a refill from the new file position.
    blockStart_ = offset;
    next_ = start_;
    end_ = start_;
    return true;
}

uint64_t ByteSource::Remaining() {
    const uint64_t position = Position();
    if (file_ == nullptr) {
        return uint64_t(end_ - next_);
    }
    // The file stands past the unread bytes of the block, so its position is put back for the next
    // Refill.
    long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) {
        return 0;
    }
    long fileEnd = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return fileEnd < 0 || uint64_t(fileEnd) < position ? 0 : uint64_t(fileEnd) - position;
}

ErrorCode ReadU16(ByteSource& source, uint16_t& value) {
    uint8_t bytes[2];
    if (!source.ReadBytes(bytes, 2)) {
        return kErrRead;
    }
    value = uint16_t(bytes[0] | (bytes[1] << 8));
    return kErrNone;
}

ErrorCode ReadU32(ByteSource& source, uint32_t& value) {
    uint8_t bytes[4];
    if (!source.ReadBytes(bytes, 4)) {
        return kErrRead;
    }
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
            uint32_t(bytes[3]) << 24;
    return kErrNone;
}

bool ByteSource::SkipSubBlocks() {
    for (;;) {
        const int length = ReadByte();
        // Zero is the terminator and gives true; a negative length means the data ended first.
        if (length <= 0) {
            return length == 0;
        }
        if (!Skip(size_t(length))) {
            return false;
        }
    }
}

} // namespace kv
