#pragma once
// Test helpers for GIF LZW data: a packer that builds code streams by hand
// and a reader that lists the codes of a stream, following the code widths a
// GIF decoder uses.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::test {

// Packs codes LSB first and wraps them in sub-blocks after the minimum code
// size byte, ending with the block terminator.
class LzwStreamBuilder {
  public:
    explicit LzwStreamBuilder(int minimumSize) : minimumSize_(minimumSize) {}

    LzwStreamBuilder& Code(uint32_t code, int width) {
        for (int i = 0; i < width; ++i) {
            if (bitCount_ % 8 == 0) {
                bits_.push_back(0);
            }
            if ((code >> i) & 1) {
                bits_.back() |= uint8_t(1u << (bitCount_ % 8));
            }
            ++bitCount_;
        }
        return *this;
    }

    std::vector<uint8_t> Bytes(size_t subBlockSize = 255) const {
        std::vector<uint8_t> out{uint8_t(minimumSize_)};
        for (size_t i = 0; i < bits_.size(); i += subBlockSize) {
            size_t n = bits_.size() - i < subBlockSize ? bits_.size() - i : subBlockSize;
            out.push_back(uint8_t(n));
            out.insert(out.end(), bits_.begin() + long(i), bits_.begin() + long(i + n));
        }
        out.push_back(0);
        return out;
    }

  private:
    int minimumSize_;
    std::vector<uint8_t> bits_;
    size_t bitCount_ = 0;
};

// Lists the codes of an LZW stream (minimum code size byte, sub-blocks,
// terminator) up to and including the end code.
inline std::vector<uint32_t> ReadLzwCodes(const std::vector<uint8_t>& stream) {
    uint32_t minimumSize = stream.at(0);
    std::vector<uint8_t> data;
    size_t at = 1;
    while (at < stream.size() && stream[at] != 0) {
        size_t n = stream[at];
        data.insert(data.end(), stream.begin() + long(at + 1), stream.begin() + long(at + 1 + n));
        at += n + 1;
    }
    const uint32_t clear = 1u << minimumSize;
    uint32_t width = minimumSize + 1;
    uint32_t nextFree = clear + 2;
    bool first = true;
    std::vector<uint32_t> codes;
    size_t bit = 0;
    while (bit + width <= data.size() * 8) {
        uint32_t code = 0;
        for (uint32_t i = 0; i < width; ++i, ++bit) {
            code |= uint32_t((data[bit / 8] >> (bit % 8)) & 1) << i;
        }
        codes.push_back(code);
        if (code == clear + 1) {
            break;
        }
        if (code == clear) {
            width = minimumSize + 1;
            nextFree = clear + 2;
            first = true;
            continue;
        }
        if (first) {
            first = false;
            continue;
        }
        if (nextFree < 4096 && ++nextFree == (1u << width) && width < 12) {
            ++width;
        }
    }
    return codes;
}

} // namespace kv::test
