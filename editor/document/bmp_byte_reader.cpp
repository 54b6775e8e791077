/*
 * Keeps one block of the file in memory: buffer_ holds the end_ bytes from file offset blockStart_
 * on, and next_ is the one to be read next. The FILE itself stands at blockStart_ + end_, which
 * Refill relies on and which Seek and Remaining have to preserve.
 */
#include "bmp_byte_reader.h"

#include "last_error.h"

#include <climits>
#include <cstring>

namespace kv {

bool BmpByteReader::Refill() {
    // Moves on by what the old block held. At the end of the file end_ becomes 0, so further calls
    // leave the position alone.
    blockStart_ += end_;
    next_ = 0;
    end_ = std::fread(buffer_, 1, kBlockSize, file_);
    return end_ > 0;
}

bool BmpByteReader::ReadBytes(uint8_t* out, size_t count) {
    while (count > 0) {
        if (next_ == end_ && !Refill()) {
            // The bytes found before the end are already stored and consumed.
            return false;
        }
        size_t take = end_ - next_;
        if (take > count) {
            take = count;
        }
        if (out != nullptr) { // none: skipping
            std::memcpy(out, buffer_ + next_, take);
            out += take;
        }
        next_ += take;
        count -= take;
    }
    return true;
}

bool BmpByteReader::Skip(size_t count) {
    return ReadBytes(nullptr, count);
}

bool BmpByteReader::Seek(uint64_t offset) {
    // The end of the block counts as buffered too: next_ then equals end_, and the next read
    // refills from there.
    if (offset >= blockStart_ && offset <= blockStart_ + end_) {
        next_ = size_t(offset - blockStart_); // already buffered
        return true;
    }
    if (offset > uint64_t(LONG_MAX) || std::fseek(file_, long(offset), SEEK_SET) != 0) {
        return false;
    }
    blockStart_ = offset;
    next_ = 0;
    end_ = 0;
    return true;
}

uint64_t BmpByteReader::Remaining() {
    // The FILE is ahead of the reader by the unread part of the buffer, hence Position() below. In
    // a file of 20000 bytes, after reading 100, ftell gives 16384 but 19900 are left. A size that
    // cannot be found gives 0.
    long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) {
        return 0;
    }
    long fileEnd = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    uint64_t position = Position();
    return fileEnd < 0 || uint64_t(fileEnd) < position ? 0 : uint64_t(fileEnd) - position;
}

int ReadU16(BmpByteReader& reader, uint16_t& value) {
    uint8_t bytes[2];
    if (!reader.ReadBytes(bytes, 2)) {
        return kErrRead;
    }
    value = uint16_t(bytes[0] | (bytes[1] << 8));
    return 0;
}

int ReadU32(BmpByteReader& reader, uint32_t& value) {
    uint8_t bytes[4];
    if (!reader.ReadBytes(bytes, 4)) {
        return kErrRead;
    }
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
            uint32_t(bytes[3]) << 24;
    return 0;
}

} // namespace kv
