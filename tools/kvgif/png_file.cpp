/*
 * Builds a whole PNG file in memory, compressing the pixel lines with zlib, and opens the output
 * only once that has worked. A compression failure therefore leaves an existing file untouched.
 */
#include "png_file.h"

#include "png_chunks.h"

#include <cstdio>
#include <memory>
#include <zlib.h>

namespace kv::kvgif {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool WritePng(const char* fileName, const RgbaPicture& picture) {
    const size_t stride = size_t(picture.width) * 4;
    // Every line starts with its filter type: 0, the bytes as they are.
    std::vector<uint8_t> lines;
    // One extra byte per line for the filter type: a 2 x 2 picture takes (8 + 1) * 2 = 18 bytes.
    lines.reserve((stride + 1) * picture.height);
    for (uint32_t y = 0; y < picture.height; ++y) {
        lines.push_back(0);
        // The picture must hold height * stride bytes; nothing here checks it.
        const uint8_t* line = picture.rgba.data() + y * stride;
        lines.insert(lines.end(), line, line + stride);
    }
    // compress2 needs room for the worst case and then sets packedSize to the bytes used, to which
    // the buffer is cut.
    uLongf packedSize = compressBound(uLong(lines.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, lines.data(), uLong(lines.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    AppendU32Be(header, picture.width);
    AppendU32Be(header, picture.height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<uint8_t> file(std::begin(kPngSignature), std::end(kPngSignature));
    AppendPngChunk(file, "IHDR", header);
    AppendPngChunk(file, "IDAT", packed);
    AppendPngChunk(file, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(fileName, "wb"));
    // The file is closed by hand because buffered bytes may fail to reach the disk only then.
    // After a short write, unique_ptr closes it instead.
    return out != nullptr && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() &&
           std::fclose(out.release()) == 0;
}

} // namespace kv::kvgif
