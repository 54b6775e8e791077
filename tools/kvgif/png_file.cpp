#include "png_file.h"

#include <cstdio>
#include <memory>
#include <zlib.h>

namespace kv::kvgif {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value >> 24));
    bytes.push_back(uint8_t(value >> 16));
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

// Length, type, data and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& file, const char type[4], const std::vector<uint8_t>& data) {
    AppendU32(file, uint32_t(data.size()));
    const size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, file.data() + typeAt, uInt(4 + data.size()));
    AppendU32(file, uint32_t(crc));
}

} // namespace

bool WritePng(const char* fileName, const RgbaPicture& picture) {
    const size_t stride = size_t(picture.width) * 4;
    // Every line starts with its filter type: 0, the bytes as they are.
    std::vector<uint8_t> lines;
    lines.reserve((stride + 1) * picture.height);
    for (uint32_t y = 0; y < picture.height; ++y) {
        lines.push_back(0);
        const uint8_t* line = picture.rgba.data() + y * stride;
        lines.insert(lines.end(), line, line + stride);
    }
    uLongf packedSize = compressBound(uLong(lines.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, lines.data(), uLong(lines.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    AppendU32(header, picture.width);
    AppendU32(header, picture.height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", packed);
    AppendChunk(file, "IEND", {});

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(fileName, "wb"));
    return out != nullptr && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() &&
           std::fclose(out.release()) == 0;
}

} // namespace kv::kvgif
