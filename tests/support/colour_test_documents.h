#pragma once
// Small documents for the colour tests, built in memory the way the readers
// leave them: full-canvas frames whose descriptors cover the canvas.

#include "colour.h"
#include "frame_access.h"
#include "gif_document.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace kv {

inline DocumentPtr MakeColourDocument(uint32_t width, uint32_t height) {
    DocumentPtr doc(NewDocument("colours.gif"));
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    return doc;
}

// Appends a frame; pixels are given bottom-up row by row, canvas-sized.
inline ImageBlock* AddFrame(GifDocument* doc, const std::vector<uint8_t>& pixels) {
    EXPECT_EQ(pixels.size(), size_t(doc->canvasWidth) * doc->canvasHeight);
    ImageBlock* image = NewImageBlock();
    PutU16(image->descriptor + 5, uint16_t(doc->canvasWidth));
    PutU16(image->descriptor + 7, uint16_t(doc->canvasHeight));
    image->bufferWidth = doc->canvasWidth;
    image->bufferHeight = doc->canvasHeight;
    image->pixels = static_cast<uint8_t*>(std::calloc(pixels.size() + 1, 1));
    std::memcpy(image->pixels, pixels.data(), pixels.size());
    InsertBlock(doc, image, doc->last);
    return image;
}

// Gives a frame a local colour table laid out as the readers allocate it.
inline void GiveLocalTable(ImageBlock* image, const std::vector<Rgb>& colours) {
    void* area = std::calloc(1, 256 * sizeof(Rgb) + 2 * 256 * sizeof(uint32_t));
    image->localColours = static_cast<Rgb*>(area);
    image->localHistogram = reinterpret_cast<uint32_t*>(image->localColours + 256);
    image->localRemap = image->localHistogram + 256;
    std::copy(colours.begin(), colours.end(), image->localColours);
    image->descriptor[kDescriptorFlags] = 0x80 | 0x20 | 0x07;
}

inline void SetTransparentIndex(ImageBlock* image, uint8_t index, bool bitSet) {
    image->hasControl = 1;
    image->control[kControlFlags] = bitSet ? 1 : 0;
    image->control[kControlTransparentIndex] = index;
}

inline std::vector<uint8_t> Pixels(const ImageBlock* image) {
    const FrameReader frame = ReadFrame(*image);
    return {frame.Pixels(), frame.Pixels() + frame.Size()};
}

// Colours compared and printed as (red, green, blue).
using Triple = std::tuple<int, int, int>;
inline Triple AsTriple(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// A small deterministic generator so that sweeps are reproducible.
struct ColourSweep {
    uint32_t state = 12345;
    uint32_t Next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
    Rgb NextColour() {
        const uint32_t v = Next();
        return Rgb{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)};
    }
};

} // namespace kv
