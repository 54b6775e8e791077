#include "bmp_rle.h"

#include "error_codes.h"

#include <algorithm>

namespace kv {
namespace {

// Writes pixels by their position counted from the start of the buffer, one
// byte per pixel or one nibble per pixel; positions past the end are dropped.
class PixelSink {
  public:
    PixelSink(uint8_t* buffer, size_t stride, size_t rows, bool nibbles)
        : buffer_(buffer), nibbles_(nibbles), rowPixels_(uint64_t(stride) * (nibbles ? 2 : 1)),
          total_(rowPixels_ * rows) {}

    void Put(uint64_t position, uint8_t value) {
        if (position >= total_) {
            return;
        }
        if (!nibbles_) {
            buffer_[position] = value;
        } else if (position % 2 == 0) {
            buffer_[position / 2] |= uint8_t(value << 4); // even columns: high nibble
        } else {
            buffer_[position / 2] |= uint8_t(value & 0x0F);
        }
    }

    uint64_t RowPixels() const { return rowPixels_; }
    // Positions are kept at most one past the end so repeated escapes cannot overflow.
    uint64_t Clamp(uint64_t position) const { return std::min(position, total_); }

  private:
    uint8_t* buffer_;
    bool nibbles_;
    uint64_t rowPixels_;
    uint64_t total_;
};

ErrorCode Decode(ByteSource& reader, PixelSink& sink, bool nibbles) {
    uint64_t lineStart = 0;
    uint64_t position = 0;
    for (;;) {
        int count = reader.ReadByte();
        int value = reader.ReadByte();
        if (count < 0 || value < 0) {
            return kErrRead;
        }
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                uint8_t pixel = !nibbles     ? uint8_t(value)
                                : k % 2 == 0 ? uint8_t(value >> 4)
                                             : uint8_t(value & 0x0F);
                sink.Put(position + uint64_t(k), pixel);
            }
            position = sink.Clamp(position + uint64_t(count));
            continue;
        }
        switch (value) {
        case 0: // end of line
            lineStart = sink.Clamp(lineStart + sink.RowPixels());
            position = lineStart;
            break;
        case 1: // end of bitmap
            return kErrNone;
        case 2: { // delta: right dx, up dy lines
            int dx = reader.ReadByte();
            int dy = reader.ReadByte();
            if (dx < 0 || dy < 0) {
                return kErrRead;
            }
            uint64_t up = uint64_t(dy) * sink.RowPixels();
            position = sink.Clamp(position + uint64_t(dx) + up);
            lineStart = sink.Clamp(lineStart + up);
            break;
        }
        default: { // literal group of `value` pixels, padded to an even byte count
            int bytes = nibbles ? (value + 1) / 2 : value;
            for (int i = 0; i < bytes; ++i) {
                int byte = reader.ReadByte();
                if (byte < 0) {
                    return kErrRead;
                }
                if (!nibbles) {
                    sink.Put(position + uint64_t(i), uint8_t(byte));
                } else {
                    sink.Put(position + uint64_t(2 * i), uint8_t(byte >> 4));
                    if (2 * i + 1 < value) {
                        sink.Put(position + uint64_t(2 * i + 1), uint8_t(byte & 0x0F));
                    }
                }
            }
            if (bytes % 2 != 0 && reader.ReadByte() < 0) {
                return kErrRead;
            }
            position = sink.Clamp(position + uint64_t(value));
            break;
        }
        }
    }
}

} // namespace

ErrorCode DecodeRle8(ByteSource& reader, uint8_t* buffer, size_t stride, size_t rows) {
    PixelSink sink(buffer, stride, rows, false);
    return Decode(reader, sink, false);
}

ErrorCode DecodeRle4(ByteSource& reader, uint8_t* buffer, size_t stride, size_t rows) {
    PixelSink sink(buffer, stride, rows, true);
    return Decode(reader, sink, true);
}

} // namespace kv
