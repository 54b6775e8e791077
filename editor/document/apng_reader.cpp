/*
 * Decodes a still or animated PNG held in memory into full-canvas RGBA frames with delays.
 * WalkChunks checks the order of the chunks and sorts their data into frames without decoding it.
 * DecodeApng then takes the frames in turn: FrameFile wraps the data of one as a small PNG,
 * DecodePngPicture decodes that, and Composer draws it on a canvas that carries over to the next,
 * so the order of frames matters. A still picture takes the same path as a single frame. The two
 * read functions at the end pass DecodeApng to the shared RGBA readers, which deliver a
 * GifDocument.
 */
#include "apng_reader.h"

#include "frame_memory_limit.h"
#include "png_chunks.h"
#include "png_picture.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace kv {

namespace {

// The values are the bytes of the fcTL chunk. ParseFrameControl refuses anything above the last
// name of each enum, so the names must stay in rising order.
enum Disposal : uint8_t { kDisposeNone = 0, kDisposeBackground = 1, kDisposePrevious = 2 };
enum Blending : uint8_t { kBlendSource = 0, kBlendOver = 1 };

// The defaults serve a still picture, which takes no fcTL: drawn at the corner, replacing the
// empty canvas, with no delay.
struct FrameControl {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t left = 0;
    uint32_t top = 0;
    uint16_t delayNumerator = 0;
    uint16_t delayDenominator = 0;
    uint8_t disposal = kDisposeNone;
    uint8_t blending = kBlendSource;
};

// A frame as the file gives it: its control and its compressed data, in as
// many pieces as it has IDAT or fdAT chunks.
struct FramePieces {
    FrameControl control;
    // The pieces point at chunk data and own nothing. That data must stay in place until FrameFile
    // has copied it, well after the chunk walk has ended.
    std::vector<std::pair<const uint8_t*, uint32_t>> data;
};

constexpr uint32_t kHeaderSize = 13;
// Four bytes of sequence number and 22 bytes of control.
constexpr uint32_t kFrameControlSize = 26;

// Chunks the image data needs to be decoded alike in every frame.
bool IsPictureChunk(const char* type) {
    // These are repeated in each frame's own PNG. Without PLTE, for one, the data of a palette
    // image could not be decoded at all.
    static const char* const kKept[] = {"PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT"};
    return std::any_of(std::begin(kKept), std::end(kKept),
                       [type](const char* kept) { return std::strcmp(type, kept) == 0; });
}

ErrorCode ParseFrameControl(const PngChunk& chunk, uint32_t canvasWidth, uint32_t canvasHeight,
                            FrameControl* control) {
    if (chunk.size != kFrameControlSize) {
        return kErrPngChunk;
    }
    const uint8_t* d = chunk.data + 4; // after the sequence number
    control->width = GetU32Be(d);
    control->height = GetU32Be(d + 4);
    control->left = GetU32Be(d + 8);
    control->top = GetU32Be(d + 12);
    control->delayNumerator = uint16_t(d[16] << 8 | d[17]);
    control->delayDenominator = uint16_t(d[18] << 8 | d[19]);
    control->disposal = d[20];
    control->blending = d[21];
    // The sums are made in 64 bits: in 32 bits a left of 4294967295 with a width of 1 would wrap
    // to 0 and pass. Composer draws without bounds checks and relies on this test.
    if (control->width == 0 || control->height == 0 ||
        uint64_t(control->left) + control->width > canvasWidth ||
        uint64_t(control->top) + control->height > canvasHeight ||
        control->disposal > kDisposePrevious || control->blending > kBlendOver) {
        return kErrPngChunk;
    }
    return kErrNone;
}

// The frame's data as a PNG file of its own, for libpng to decode.
std::vector<uint8_t> FrameFile(const uint8_t* header, const std::vector<PngChunk>& pictureChunks,
                               const FramePieces& frame) {
    std::vector<uint8_t> file(std::begin(kPngSignature), std::end(kPngSignature));
    // Width and height are the first eight bytes of IHDR. Just those are replaced; bit depth,
    // colour type and interlacing are shared by all frames.
    std::vector<uint8_t> frameHeader(header, header + kHeaderSize);
    std::vector<uint8_t> size;
    AppendU32Be(size, frame.control.width);
    AppendU32Be(size, frame.control.height);
    std::copy(size.begin(), size.end(), frameHeader.begin());
    AppendPngChunk(file, "IHDR", frameHeader);
    for (const PngChunk& chunk : pictureChunks) {
        AppendPngChunk(file, chunk.type, chunk.data, chunk.size);
    }
    // WalkChunks has already cut the sequence numbers off fdAT data, so every piece can go out as
    // plain IDAT.
    for (const auto& [data, length] : frame.data) {
        AppendPngChunk(file, "IDAT", data, length);
    }
    AppendPngChunk(file, "IEND", nullptr, 0);
    return file;
}

// Straight-alpha "over": the frame's pixel on the canvas's.
void BlendOver(const uint8_t* source, uint8_t* target) {
    const uint32_t alpha = source[3];
    if (alpha == 255) {
        std::memcpy(target, source, 4);
        return;
    }
    if (alpha == 0) {
        return;
    }
    // What is left of the canvas's coverage under the frame's. Half-covering red 200 (alpha 128)
    // on opaque red 100 gives under 127 and total 255, and the red becomes 150.
    const uint32_t under = target[3] * (255 - alpha) / 255;
    const uint32_t total = alpha + under;
    for (int k = 0; k < 3; ++k) {
        // total is at least 1, as an alpha of 0 returned above. Adding half of it rounds to the
        // nearest value.
        target[k] = uint8_t((source[k] * alpha + target[k] * under + total / 2) / total);
    }
    target[3] = uint8_t(total);
}

class Composer {
  public:
    Composer(uint32_t width, uint32_t height)
        : width_(width), canvas_(size_t(width) * height * 4, 0) {}

    // Draws the frame's picture on the canvas and returns the composed frame;
    // then disposes of the frame's area as it asks.
    std::vector<uint8_t> Add(const FrameControl& control, const PngPicture& picture, bool first) {
        uint8_t disposal = control.disposal;
        if (first && disposal == kDisposePrevious) {
            disposal = kDisposeBackground; // nothing before the first frame
        }
        std::vector<uint8_t> saved;
        // Has to be saved before the drawing below changes the area.
        if (disposal == kDisposePrevious) {
            saved = Area(control);
        }
        // The frame lies on the canvas by ParseFrameControl, and DecodeApng has compared the
        // picture's size with the control's, so both rows are as long as the copy needs.
        for (uint32_t y = 0; y < control.height; ++y) {
            const uint8_t* source = picture.rgba.data() + size_t(y) * control.width * 4;
            uint8_t* target = Pixel(control.left, control.top + y);
            // Source blending replaces the canvas pixels, alpha included, so a transparent frame
            // pixel clears what was there.
            if (control.blending == kBlendSource) {
                std::memcpy(target, source, size_t(control.width) * 4);
            } else {
                for (uint32_t x = 0; x < control.width; ++x) {
                    BlendOver(source + size_t(x) * 4, target + size_t(x) * 4);
                }
            }
        }
        // Copied before the disposal, which shapes the canvas the next frame starts from and must
        // not show in this one.
        std::vector<uint8_t> composed = canvas_;
        if (disposal == kDisposeBackground) {
            for (uint32_t y = 0; y < control.height; ++y) {
                std::fill_n(Pixel(control.left, control.top + y), size_t(control.width) * 4, 0);
            }
        } else if (disposal == kDisposePrevious) {
            for (uint32_t y = 0; y < control.height; ++y) {
                std::copy_n(saved.data() + size_t(y) * control.width * 4, size_t(control.width) * 4,
                            Pixel(control.left, control.top + y));
            }
        }
        return composed;
    }

  private:
    uint8_t* Pixel(uint32_t x, uint32_t y) { return canvas_.data() + (size_t(y) * width_ + x) * 4; }
    std::vector<uint8_t> Area(const FrameControl& control) {
        std::vector<uint8_t> area;
        for (uint32_t y = 0; y < control.height; ++y) {
            const uint8_t* row = Pixel(control.left, control.top + y);
            area.insert(area.end(), row, row + size_t(control.width) * 4);
        }
        return area;
    }

    uint32_t width_;
    std::vector<uint8_t> canvas_;
};

// The chunks of the file sorted into frames.
struct ApngLayout {
    const uint8_t* header = nullptr; // IHDR data
    uint32_t width = 0;
    uint32_t height = 0;
    bool animated = false; // an acTL chunk came before the image data
    uint32_t plays = 1;
    std::vector<PngChunk> pictureChunks;
    // In file order; once WalkChunks succeeds there is at least one.
    std::vector<FramePieces> frames;
};

// Takes IHDR first, then runs through the chunks up to IEND. What a chunk means depends on what
// came before it: whether acTL was seen, whether image data has begun, and how many frames are
// open. On an error the layout may be partly filled.
ErrorCode WalkChunks(const uint8_t* bytes, size_t size, ApngLayout* layout) {
    PngChunkWalk walk(bytes, size);
    if (ErrorCode error = walk.Start(); error != kErrNone) {
        return error;
    }
    PngChunk chunk;
    if (ErrorCode error = walk.Next(&chunk); error != kErrNone) {
        // Running out of bytes right after the signature is a broken PNG, not a failed read.
        return error == kErrRead ? kErrPngChunk : error;
    }
    if (std::strcmp(chunk.type, "IHDR") != 0 || chunk.size != kHeaderSize) {
        return kErrPngChunk;
    }
    layout->header = chunk.data;
    layout->width = GetU32Be(chunk.data);
    layout->height = GetU32Be(chunk.data + 4);
    if (layout->width == 0 || layout->height == 0) {
        return kErrPngChunk;
    }
    // GIF stores its sizes in 16 bits.
    if (layout->width > 65535 || layout->height > 65535) {
        return kErrAnimationSize;
    }
    // fcTL and fdAT chunks share one count from 0, so a gap, a repeat or a swap is refused: fcTL
    // 0, IDAT, fcTL 1, fdAT 2, fdAT 3 passes.
    uint32_t sequence = 0;
    bool seenImageData = false;
    bool defaultImageHidden = false; // an animation whose IDAT image is not a frame
    FramePieces defaultImage;
    for (;;) {
        ErrorCode error = walk.Next(&chunk);
        if (error == kErrRead) {
            return kErrPngChunk; // no IEND
        }
        if (error != kErrNone) {
            return error;
        }
        const std::string type = chunk.type;
        if (type == "IEND") {
            break;
        }
        if (type == "acTL") {
            if (seenImageData || layout->animated || chunk.size != 8) {
                return kErrPngChunk;
            }
            layout->animated = true;
            layout->plays = GetU32Be(chunk.data + 4);
        } else if (type == "fcTL") {
            // The size is tested first, so the four bytes are there to read. The count also rises
            // without an acTL, before such a frame is dropped below.
            if (chunk.size < 4 || GetU32Be(chunk.data) != sequence++) {
                return kErrPngChunk;
            }
            FramePieces frame;
            if (error = ParseFrameControl(chunk, layout->width, layout->height, &frame.control);
                error != kErrNone) {
                return error;
            }
            if (!seenImageData &&
                (frame.control.width != layout->width || frame.control.height != layout->height ||
                 frame.control.left != 0 || frame.control.top != 0)) {
                return kErrPngChunk; // the IDAT frame covers the canvas
            }
            if (!layout->animated) {
                continue; // no acTL: a still picture whatever else it holds
            }
            // A new fcTL ends the frame before it. The last frame has no successor and is tested
            // after the loop.
            if (!layout->frames.empty() && layout->frames.back().data.empty()) {
                return kErrPngChunk; // a frame without data
            }
            layout->frames.push_back(std::move(frame));
        } else if (type == "IDAT") {
            if (!seenImageData && layout->animated) {
                // Settled by the first IDAT: with no fcTL before it, the IDAT image is not part of
                // the animation, and the frames come from fdAT chunks alone.
                defaultImageHidden = layout->frames.empty();
            }
            seenImageData = true;
            if (layout->animated && !defaultImageHidden) {
                if (layout->frames.size() != 1) {
                    return kErrPngChunk; // IDAT after an fdAT frame
                }
                layout->frames.back().data.emplace_back(chunk.data, chunk.size);
            } else {
                defaultImage.data.emplace_back(chunk.data, chunk.size);
            }
        } else if (type == "fdAT") {
            // The order of the tests matters: the size comes before the read, and the count rises
            // only for a chunk that passed the tests before it. A lone frame filled from IDAT
            // takes no fdAT; the next fcTL has to come first.
            if (!layout->animated || !seenImageData || chunk.size < 4 ||
                GetU32Be(chunk.data) != sequence++ || layout->frames.empty() ||
                (layout->frames.size() == 1 && !defaultImageHidden)) {
                return kErrPngChunk;
            }
            layout->frames.back().data.emplace_back(chunk.data + 4, chunk.size - 4);
        } else if (!seenImageData && IsPictureChunk(chunk.type)) {
            layout->pictureChunks.push_back(chunk);
        }
    }
    if (!seenImageData) {
        return kErrPngChunk;
    }
    // An acTL without any frame also ends here. Its IDAT image was gathered in defaultImage, as no
    // fcTL preceded it, and plays goes back to 1.
    if (!layout->animated || layout->frames.empty()) {
        // A still picture: its IDAT image is the one frame.
        defaultImage.control.width = layout->width;
        defaultImage.control.height = layout->height;
        layout->frames.assign(1, std::move(defaultImage));
        layout->plays = 1;
    }
    if (layout->frames.back().data.empty()) {
        return kErrPngChunk;
    }
    return kErrNone;
}

} // namespace

// Empties the animation's frames once the layout is read, then adds one composed frame per round.
// After an error it may hold the frames finished so far, so callers must go by the code returned.
ErrorCode DecodeApng(const uint8_t* bytes, size_t size, RgbaAnimation* animation) {
    try {
        ApngLayout layout;
        if (ErrorCode error = WalkChunks(bytes, size, &layout); error != kErrNone) {
            return error;
        }
        animation->width = layout.width;
        animation->height = layout.height;
        animation->plays = layout.plays;
        animation->frames.clear();
        Composer composer(layout.width, layout.height);
        for (const FramePieces& frame : layout.frames) {
            // The frames so far, this one and the canvas, held together.
            if (!FramesFitMemoryLimit(4 * (animation->frames.size() + 3), layout.width,
                                      layout.height)) {
                return kErrFrameBudget;
            }
            const std::vector<uint8_t> file = FrameFile(layout.header, layout.pictureChunks, frame);
            PngPicture picture;
            if (ErrorCode error = DecodePngPicture(file.data(), file.size(), &picture);
                error != kErrNone) {
                // The small PNG was built here with a proper signature, so a complaint that it is
                // no PNG is reported as a damaged chunk.
                return error == kErrNotPng ? kErrPngChunk : error;
            }
            if (picture.width != frame.control.width || picture.height != frame.control.height) {
                return kErrPngChunk;
            }
            RgbaFrame composed;
            // An empty list marks the first frame, so the frame may be appended only after this
            // call.
            composed.rgba = composer.Add(frame.control, picture, animation->frames.empty());
            // A denominator of 0 means hundredths.
            composed.delay = HundredthsOf(
                frame.control.delayNumerator,
                frame.control.delayDenominator == 0 ? 100 : frame.control.delayDenominator);
            animation->frames.push_back(std::move(composed));
        }
        return kErrNone;
    } catch (const std::bad_alloc&) {
        // A failed allocation in any step above comes out as an error code, not as an exception.
        return kErrMemory;
    }
}

FileResult ReadApngFromMemory(const uint8_t* bytes, size_t size, const char* name,
                              GifDocument** document) {
    return ReadRgbaFromMemory(DecodeApng, bytes, size, name, document);
}

FileResult ReadApng(const char* fileName, GifDocument** document) {
    return ReadRgbaFile(DecodeApng, fileName, document);
}

} // namespace kv
