#pragma once
// The code packer of the LZW encoders (lzw_encoder.h, lossy_lzw_encoder.h).

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kv {

// Packs codes least significant bit first into 255-byte sub-blocks. The
// buffer starts with the sub-block's length byte and ends with two overflow
// bytes for a code that crosses the end of a full sub-block.
class CodeWriter {
  public:
    explicit CodeWriter(std::FILE* file) : file_(file) { buffer_[0] = 255; }

    void SetWidth(uint32_t width) { width_ = width; }
    uint32_t width() const { return width_; }

    bool Emit(uint32_t code) {
        uint32_t shifted = code << (bitPosition_ & 7);
        uint8_t* p = buffer_ + (bitPosition_ >> 3);
        p[0] |= uint8_t(shifted);
        p[1] = uint8_t(shifted >> 8);
        p[2] = uint8_t(shifted >> 16);
        bitPosition_ += width_;
        if (bitPosition_ >= 2048) {
            if (std::fwrite(buffer_, 1, 256, file_) != 256) {
                return false;
            }
            buffer_[1] = buffer_[256];
            buffer_[2] = buffer_[257];
            std::memset(buffer_ + 3, 0, sizeof buffer_ - 3);
            bitPosition_ -= 2040;
        }
        return true;
    }

    // Ends the data after the last pixel's code: a decoder adds a table
    // entry for that code too, and when that entry reaches the width limit
    // it reads the end code one bit wider.
    bool EmitEndAndFinish(uint32_t end, uint32_t lastCode, uint32_t limit, bool anyPixels) {
        if (anyPixels && lastCode + 1 >= limit && width_ < 12) {
            ++width_;
        }
        return Emit(end) && Finish();
    }

    // Writes the last, shorter sub-block and the block terminator.
    bool Finish() {
        uint32_t count = (bitPosition_ + 7) / 8 - 1;
        if (count >= 1) {
            buffer_[0] = uint8_t(count);
            if (std::fwrite(buffer_, 1, count + 1, file_) != count + 1) {
                return false;
            }
        }
        return std::fputc(0, file_) != EOF;
    }

  private:
    std::FILE* file_;
    uint32_t bitPosition_ = 8;
    uint32_t width_ = 0;
    uint8_t buffer_[258] = {};
};

} // namespace kv
