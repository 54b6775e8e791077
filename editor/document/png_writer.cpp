/*
 * Encodes a document as an animated PNG, or one of its frames as a plain PNG, on the document's
 * global palette. Both paths share PaletteHeader for the signature to tRNS and CompressArea for
 * the pixel lines. The animation stores its first frame whole and each later one as the rectangle
 * that differs from the frame before, which works because a frame stays on the canvas when the
 * next is drawn. The result is built wholly in memory, and WriteApng writes it out only once
 * encoding has succeeded.
 */
#include "png_writer.h"

#include "file_contents.h"
#include "frame_access.h"
#include "png_chunks.h"
#include "rgba_animation.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

namespace kv {

namespace {

struct Area {
    uint32_t left;
    uint32_t top; // from the top of the picture
    uint32_t width;
    uint32_t height;
};

// The highest index any frame uses, at least 1 so the palette is never empty.
int HighestIndex(const GifDocument& doc) {
    int highest = 1;
    // An APNG has one palette for all its frames, so the whole document is searched. A frame that
    // is not present counts as empty here; EncodeApng reports it later.
    for (const ImageBlock* image : Images(doc)) {
        const FrameReader frame = ReadFrame(*image);
        const uint8_t* pixels = frame.Pixels();
        for (size_t i = 0, size = frame.Present() ? frame.Size() : 0; i < size; ++i) {
            highest = std::max<int>(highest, pixels[i]);
        }
    }
    return highest;
}

// Signature, IHDR (8-bit palette), PLTE and tRNS (entry 0 transparent).
std::vector<uint8_t> PaletteHeader(const GifDocument& doc, int highest) {
    std::vector<uint8_t> file(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<uint8_t> header;
    AppendU32Be(header, doc.canvasWidth);
    AppendU32Be(header, doc.canvasHeight);
    header.insert(header.end(),
                  {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, no filter, no interlace
    AppendPngChunk(file, "IHDR", header);
    std::vector<uint8_t> palette;
    // highest is itself an index, so 5 gives six entries, 18 bytes.
    for (int i = 0; i <= highest; ++i) {
        palette.insert(palette.end(), {doc.globalColours[i].red, doc.globalColours[i].green,
                                       doc.globalColours[i].blue});
    }
    AppendPngChunk(file, "PLTE", palette);
    // One alpha byte covers entry 0; palette entries without a tRNS byte are opaque.
    AppendPngChunk(file, "tRNS", std::vector<uint8_t>{0});
    return file;
}

// The area's lines, each after its filter type 0, deflated.
bool CompressArea(const FrameReader& frame, const Area& area, std::vector<uint8_t>* packed) {
    std::vector<uint8_t> lines;
    lines.reserve((size_t(area.width) + 1) * area.height);
    for (uint32_t y = area.top; y < area.top + area.height; ++y) {
        // Buffer rows count from the bottom but PNG lines from the top: in a frame 10 high, y = 0
        // reads row 9.
        const uint8_t* row = frame.Row(frame.Height() - 1 - y) + area.left;
        lines.push_back(0);
        lines.insert(lines.end(), row, row + area.width);
    }
    // This is the worst-case size; compress2 replaces it with the number of bytes really written,
    // to which the vector is then cut.
    uLongf packedSize = compressBound(uLong(lines.size()));
    packed->resize(packedSize);
    if (compress2(packed->data(), &packedSize, lines.data(), uLong(lines.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    packed->resize(packedSize);
    return true;
}

// The smallest area holding every pixel that differs between the frames; a
// single pixel when none does (a frame has at least one).
Area ChangedArea(const FrameReader& before, const FrameReader& after) {
    const uint32_t width = after.Width();
    const uint32_t height = after.Height();
    // The bounds start inside out, so the first difference sets all four, and left > right still
    // holding afterwards means that nothing differed.
    uint32_t left = width, right = 0, top = height, bottom = 0;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* a = before.Row(height - 1 - y);
        const uint8_t* b = after.Row(height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (left > right) {
        // A frame needs at least one pixel to carry its delay; this one is redrawn with the value
        // it already has.
        return Area{0, 0, 1, 1};
    }
    // Both bounds are inclusive: columns 3 to 5 give a width of 5 - 3 + 1 = 3.
    return Area{left, top, right - left + 1, bottom - top + 1};
}

std::vector<uint8_t> FrameControl(uint32_t sequence, const Area& area, uint16_t delay) {
    std::vector<uint8_t> control;
    AppendU32Be(control, sequence);
    AppendU32Be(control, area.width);
    AppendU32Be(control, area.height);
    AppendU32Be(control, area.left);
    AppendU32Be(control, area.top);
    AppendU16Be(control, delay);
    AppendU16Be(control, 100); // hundredths, as GIF counts
    // Leaving the canvas as it is lets the next frame store just its changes.
    control.push_back(0);      // dispose: none
    // Source replaces pixels outright; blending over would let the old colour show where a pixel
    // turns into the transparent entry 0.
    control.push_back(0);      // blend: source
    return control;
}

} // namespace

ErrorCode EncodeApng(const GifDocument& doc, std::vector<uint8_t>* file) {
    try {
        // acTL states the frame count ahead of the frames, so they are counted in a pass of their
        // own.
        uint32_t frames = 0;
        for (const ImageBlock* image : Images(doc)) {
            (void)image;
            ++frames;
        }
        if (frames == 0) {
            return kErrNoFrames;
        }
        *file = PaletteHeader(doc, HighestIndex(doc));
        std::vector<uint8_t> animation;
        AppendU32Be(animation, frames);
        AppendU32Be(animation, PlaysOfDocument(doc));
        // acTL must come before the image data; after PLTE is allowed.
        AppendPngChunk(*file, "acTL", animation);
        // fcTL and fdAT chunks share this one count: the first frame uses 0, the second 1 and 2,
        // the third 3 and 4.
        uint32_t sequence = 0;
        FrameReader before;
        std::vector<uint8_t> packed;
        for (const ImageBlock* image : Images(doc)) {
            FrameReader frame = ReadFrame(*image);
            if (!frame.Present()) {
                return kErrMemory;
            }
            const bool first = !before.Present();
            const Area area =
                first ? Area{0, 0, doc.canvasWidth, doc.canvasHeight} : ChangedArea(before, frame);
            AppendPngChunk(*file, "fcTL", FrameControl(sequence++, area, image->delay));
            if (!CompressArea(frame, area, &packed)) {
                return kErrMemory;
            }
            if (first) {
                AppendPngChunk(*file, "IDAT", packed);
            } else {
                std::vector<uint8_t> data;
                AppendU32Be(data, sequence++);
                data.insert(data.end(), packed.begin(), packed.end());
                AppendPngChunk(*file, "fdAT", data);
            }
            // The next frame is compared with this one, not with the first.
            before = std::move(frame);
        }
        AppendPngChunk(*file, "IEND", nullptr, 0);
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

ErrorCode EncodePngFrame(const GifDocument& doc, const ImageBlock& image,
                         std::vector<uint8_t>* file) {
    try {
        const FrameReader frame = ReadFrame(image);
        if (!frame.Present()) {
            return kErrMemory;
        }
        // Just this frame is searched, so the palette may be shorter than the animation's; the
        // minimum of 1 matches HighestIndex.
        int highest = 1;
        for (size_t i = 0; i < frame.Size(); ++i) {
            highest = std::max<int>(highest, frame.Pixels()[i]);
        }
        *file = PaletteHeader(doc, highest);
        std::vector<uint8_t> packed;
        if (!CompressArea(frame, Area{0, 0, doc.canvasWidth, doc.canvasHeight}, &packed)) {
            return kErrMemory;
        }
        AppendPngChunk(*file, "IDAT", packed);
        AppendPngChunk(*file, "IEND", nullptr, 0);
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

FileResult WriteApng(const char* fileName, const GifDocument& doc) {
    std::vector<uint8_t> file;
    if (ErrorCode error = EncodeApng(doc, &file); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    return {WriteFileContents(fileName, file.data(), file.size()), fileName};
}

} // namespace kv
