#pragma once
// Animations for the size tests, made in memory: a photograph-like one
// (smooth gradients with grain, many colours, a square moving across) and a
// flat one (few colours, a bar growing), both whole-canvas frames on the
// global palette with index 0 transparent.

#include "colour_test_documents.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv::test {

inline DocumentPtr MakeAnimation(uint32_t width, uint32_t height, int frames, bool photo) {
    DocumentPtr doc = MakeColourDocument(width, height);
    std::memcpy(doc->signature, "GIF89a", 6);
    doc->globalColourBits = 8;
    for (int i = 1; i < 256; ++i) {
        // A walk through the cube: neighbouring indices are near colours.
        doc->globalColours[i] = Rgb{uint8_t(i), uint8_t((i * 3) & 0xFF), uint8_t(255 - i)};
    }
    ColourSweep grain;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> pixels(size_t(width) * height);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t value;
                if (photo) {
                    value = uint8_t(1 + (x * 180 / width + y * 60 / height + grain.Next() % 12));
                } else {
                    value = x < width * uint32_t(f + 1) / uint32_t(frames) ? 3 : 200;
                }
                const bool square = photo && x / 16 == uint32_t(f) % (width / 16) && y / 16 == 1;
                pixels[size_t(y) * width + x] = square ? 250 : value;
            }
        }
        ImageBlock* image = AddFrame(doc.get(), pixels);
        image->hasControl = 1;
        image->delay = 8;
        image->colourBits = 8;
    }
    return doc;
}

} // namespace kv::test
