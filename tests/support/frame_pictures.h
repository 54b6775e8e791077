#pragma once
// Frames written as small pictures: rows top first, one character per pixel,
// '.' for index 0 and 'a', 'b', ... for 1, 2, ...

#include "frame_access.h"
#include "gif_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

// The pixels of a picture in frame order (rows bottom-up).
inline std::vector<uint8_t> FromPicture(const std::vector<std::string>& rows) {
    std::vector<uint8_t> pixels;
    for (size_t r = rows.size(); r-- > 0;) {
        for (const char c : rows[r]) {
            pixels.push_back(c == '.' ? 0 : uint8_t(c - 'a' + 1));
        }
    }
    return pixels;
}

inline std::vector<std::string> ToPicture(const ImageBlock& image) {
    const FrameReader frame = ReadFrame(image);
    std::vector<std::string> rows;
    for (uint32_t y = frame.Height(); y-- > 0;) {
        std::string row;
        for (uint32_t x = 0; x < frame.Width(); ++x) {
            const uint8_t p = frame.At(x, y);
            row += p == 0 ? '.' : char('a' + p - 1);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace kv::test
