#pragma once
// PNG files of straight RGBA pictures, for kvgif's frame dumps.

#include <cstdint>
#include <vector>

namespace kv::kvgif {

// A picture of width x height pixels, four bytes each (red, green, blue,
// alpha), top line first.
struct RgbaPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// Writes the picture as an 8-bit RGBA PNG file; false when the file cannot
// be written completely.
bool WritePng(const char* fileName, const RgbaPicture& picture);

} // namespace kv::kvgif
