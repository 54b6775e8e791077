/*
 * Converts between RGBA canvases and the palette-based document. On the way in, the opaque colours
 * of all frames give one palette, stored from entry 1 on, and each pixel becomes an index into it,
 * with 0 kept for transparent pixels; the caller gets the document only once every frame is
 * converted. On the way out, each image is painted through the global colours onto a zeroed
 * buffer. Both directions turn the rows over, since the document keeps its bottom line first and
 * an RGBA buffer its top line.
 */
#include "rgba_animation.h"

#include "colour.h"
#include "colour_quantisation.h"
#include "file_contents.h"
#include "frame_access.h"
#include "frame_memory_limit.h"
#include "nearest_entry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>
#include <unordered_map>

namespace kv {

namespace {

constexpr uint32_t kLargestSide = 65535;
constexpr int kLoopCountBytes = 16;
constexpr uint32_t kVisibleEntries = 255; // entry 0 is the transparent one

// Alpha is left out, so pixels that differ only in alpha share a key: red 255, green 128, blue 0
// gives 0xFF8000. ColourOf undoes the packing.
uint32_t Key(const uint8_t* pixel) {
    return uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
}

Rgb ColourOf(uint32_t key) {
    return Rgb{uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)};
}

// The palette of every opaque pixel: the colours themselves when there are
// few enough, otherwise libimagequant's choice. Empty when no pixel is opaque.
std::vector<Rgb> SharedPalette(const RgbaAnimation& animation, uint8_t threshold) {
    std::unordered_map<uint32_t, uint64_t> counts;
    for (const RgbaFrame& frame : animation.frames) {
        const uint8_t* pixel = frame.rgba.data();
        const uint8_t* end = pixel + frame.rgba.size();
        for (; pixel < end; pixel += 4) {
            // Pixels below the threshold are not counted, so colours hidden under transparency
            // take no palette entry.
            if (pixel[3] >= threshold) {
                ++counts[Key(pixel)];
            }
        }
    }
    std::vector<WeightedColour> colours;
    colours.reserve(counts.size());
    for (const auto& [key, count] : counts) {
        colours.push_back({ColourOf(key), count});
    }
    // 255 colours still pass through unchanged; with 256 the counts gathered above become the
    // weights for ChoosePalette.
    if (colours.size() <= kVisibleEntries) {
        // In colour order, so that the same frames always give the same palette.
        std::sort(colours.begin(), colours.end(),
                  [](const WeightedColour& a, const WeightedColour& b) {
                      return std::tie(a.colour.red, a.colour.green, a.colour.blue) <
                             std::tie(b.colour.red, b.colour.green, b.colour.blue);
                  });
        std::vector<Rgb> palette;
        for (const WeightedColour& c : colours) {
            palette.push_back(c.colour);
        }
        return palette;
    }
    return ChoosePalette(colours, kVisibleEntries);
}

} // namespace

uint16_t HundredthsOf(uint64_t numerator, uint64_t denominator) {
    if (denominator == 0) {
        return 0;
    }
    // Adding half the denominator rounds to the nearest hundredth: 1/30 s gives (100 + 15) / 30 =
    // 3, and 25/1000 s gives (2500 + 500) / 1000 = 3. The limit is applied before the cast, which
    // would otherwise wrap a long delay to a short one.
    const uint64_t hundredths = (numerator * 100 + denominator / 2) / denominator;
    return uint16_t(std::min<uint64_t>(hundredths, 65535));
}

uint32_t PlaysOfDocument(const GifDocument& doc) {
    if (doc.hasLoop == 0) {
        return 1;
    }
    // The stored number counts repeats after the first showing, so 4 means 5 plays, while 0 stays
    // 0 for endless play.
    const uint32_t repeats = GetU16(doc.loopExtension + kLoopCountBytes);
    return repeats == 0 ? 0 : repeats + 1;
}

// The inverse of PlaysOfDocument: 5 plays are stored as 4 repeats. For a single play the count
// becomes 0, which read alone would mean for ever, but hasLoop is then 0 and PlaysOfDocument tests
// that first.
void SetDocumentPlays(GifDocument* doc, uint32_t plays) {
    doc->hasLoop = plays != 1;
    doc->loopExtension[15] = 1;
    PutU16(doc->loopExtension + kLoopCountBytes,
           plays == 0 ? 0 : uint16_t(std::min<uint32_t>(plays - 1, 65535)));
    doc->loopExtension[18] = 0;
}

ErrorCode DocumentFromRgba(const RgbaAnimation& animation, const TrueColourImport& settings,
                           const char* name, DocumentPtr* document) {
    if (animation.frames.empty()) {
        return kErrNoFrames;
    }
    const uint32_t width = animation.width;
    const uint32_t height = animation.height;
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        return kErrAnimationSize;
    }
    if (!FramesFitMemoryLimit(animation.frames.size(), width, height)) {
        return kErrFrameBudget;
    }
    try {
        // A setting of 0 is raised to 1, so that a pixel of alpha 0 becomes transparent whatever
        // the caller chose.
        const uint8_t threshold = std::max<uint8_t>(settings.alphaThreshold, 1);
        const std::vector<Rgb> palette = SharedPalette(animation, threshold);
        DocumentPtr doc = NewDocument(name);
        if (doc == nullptr) {
            return kErrMemory;
        }
        doc->canvasWidth = width;
        doc->canvasHeight = height;
        PutU16(doc->screenWidth, uint16_t(width));
        PutU16(doc->screenHeight, uint16_t(height));
        for (size_t i = 0; i < palette.size(); ++i) {
            // Shifted by one to leave entry 0 to transparency; the lookups below add the same 1.
            doc->globalColours[i + 1] = palette[i];
        }
        SetDocumentPlays(doc.get(), animation.plays);

        NearestEntry nearest(palette);
        // A colour of the palette itself keeps its entry; the cached lookup
        // works at 6 bits a channel.
        std::unordered_map<uint32_t, uint8_t> exact;
        for (size_t i = 0; i < palette.size(); ++i) {
            exact[uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 |
                  palette[i].blue] = uint8_t(i + 1);
        }
        for (const RgbaFrame& source : animation.frames) {
            // The loops below read width x height x 4 bytes without a further check, so a shorter
            // buffer would be read past its end.
            if (source.rgba.size() != size_t(width) * height * 4) {
                return kErrMemory; // a frame not of the canvas size is a caller's fault
            }
            BlockPtr<ImageBlock> image = NewCanvasImage(*doc);
            if (image == nullptr) {
                return kErrMemory;
            }
            PutU16(image->descriptor + 5, uint16_t(width));
            PutU16(image->descriptor + 7, uint16_t(height));
            image->delay = source.delay;
            // Every frame is whole: each replaces the one before.
            image->disposal = 1 << 2;
            image->hasControl = 1;
            // Disposal 1 shifted by two bits is 4, and with bit 0, the GIF flag for a transparent
            // colour, the byte is 5. Without that bit viewers would ignore the transparent index.
            image->control[kControlFlags] = uint8_t(image->disposal | 1);
            PutU16(image->control + 4, source.delay);
            image->control[kControlTransparentIndex] = 0;
            const uint8_t* pixel = source.rgba.data();
            for (uint32_t y = 0; y < height; ++y) {
                uint8_t* row = image->pixels + size_t(height - 1 - y) * width;
                for (uint32_t x = 0; x < width; ++x, pixel += 4) {
                    if (pixel[3] < threshold) {
                        row[x] = 0;
                    } else if (const auto found = exact.find(Key(pixel)); found != exact.end()) {
                        row[x] = found->second;
                    } else {
                        row[x] = uint8_t(nearest.Near(pixel[0], pixel[1], pixel[2]) + 1);
                    }
                }
            }
            // The document takes over the image here; inserting after the last block keeps the
            // frames in the animation's order.
            InsertBlock(doc.get(), image.release(), doc->last);
        }
        // The counts are marked stale before the recount, and all three calls wait until the
        // palette and every frame are in place.
        doc->coloursStale = 1;
        RecountColours(doc.get());
        RecomputeColourKeys(doc.get());
        UpdateContrastIndex(doc.get());
        *document = std::move(doc);
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

// Pixels that are passed over are not written at all, nor is anything when the frame has no
// pixels, so the caller must fill rgba beforehand.
void CanvasRgba(const GifDocument& doc, const ImageBlock& image, bool zeroTransparent,
                uint8_t* rgba) {
    const FrameReader pixels = ReadFrame(image);
    uint8_t* out = rgba;
    for (uint32_t y = 0; pixels.Present() && y < doc.canvasHeight; ++y) {
        const uint8_t* row = pixels.Row(doc.canvasHeight - 1 - y);
        for (uint32_t x = 0; x < doc.canvasWidth; ++x, out += 4) {
            if (row[x] != 0 || !zeroTransparent) {
                const Rgb c = doc.globalColours[row[x]];
                out[0] = c.red;
                out[1] = c.green;
                out[2] = c.blue;
                out[3] = 255;
            }
        }
    }
}

ErrorCode RgbaFromDocument(const GifDocument& doc, RgbaAnimation* animation) {
    if (Images(doc).empty()) {
        return kErrNoFrames;
    }
    try {
        animation->width = doc.canvasWidth;
        animation->height = doc.canvasHeight;
        animation->plays = PlaysOfDocument(doc);
        animation->frames.clear();
        for (const ImageBlock* image : Images(doc)) {
            RgbaFrame frame;
            frame.delay = image->delay;
            // The zeros matter: CanvasRgba skips index 0, which thus comes out with alpha 0.
            frame.rgba.assign(size_t(doc.canvasWidth) * doc.canvasHeight * 4, 0);
            CanvasRgba(doc, *image, true, frame.rgba.data());
            animation->frames.push_back(std::move(frame));
        }
        return kErrNone;
    } catch (const std::bad_alloc&) {
        // The animation may by now hold the size and some of the frames, so its contents count
        // only after kErrNone.
        return kErrMemory;
    }
}

FileResult ReadRgbaFromMemory(RgbaDecoder decode, const uint8_t* bytes, size_t size,
                              const char* name, GifDocument** document) {
    RgbaAnimation animation;
    if (ErrorCode error = decode(bytes, size, &animation); error != kErrNone) {
        return FileResult::Failure(error, name);
    }
    // Holds the new document until it is released to the caller, so *document is not touched on
    // failure.
    DocumentPtr doc;
    if (ErrorCode error = DocumentFromRgba(animation, TrueColourImport{}, name, &doc);
        error != kErrNone) {
        return FileResult::Failure(error, name);
    }
    *document = doc.release();
    return FileResult::Success(name);
}

FileResult ReadRgbaFile(RgbaDecoder decode, const char* fileName, GifDocument** document) {
    std::vector<uint8_t> bytes;
    if (ErrorCode error = ReadFileContents(fileName, &bytes); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    return ReadRgbaFromMemory(decode, bytes.data(), bytes.size(), fileName, document);
}

} // namespace kv
