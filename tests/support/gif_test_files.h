/*
 * Assembles GIF streams block by block, and brings pictures from a GifDocument and from
 * ImageMagick into one form for comparison. GifBuilder appends to a byte buffer and takes its
 * image data from LiteralLzwStream. On the reference side, CommandOutput collects raw bytes, and
 * the decode functions cut them into RgbaImage frames at the size identify reports. DocumentFrames
 * yields the same form from a document, and ExpectSameFrames compares two such lists. Failed
 * commands surface as empty or short results, not as exceptions.
 */
#pragma once
// Test helpers around GIF files: building GIF streams by hand, decoding files
// with ImageMagick as an independent reference, and comparing RGBA frames with
// transparency taken into account.

#include "file_bytes.h"
#include "frame_access.h"
#include "gif_document.h"
#include "lzw_stream.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kv::test {

// A picture as straight RGBA bytes, top line first.
struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// Runs a shell command and returns its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    // A command that cannot be started gives an empty string, like one that prints nothing. The
    // exit status is dropped, so callers judge by the output alone.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[1 << 16];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

// Cuts raw RGBA bytes into whole frames of width x height.
inline std::vector<RgbaImage> SplitRgbaFrames(const std::string& raw, unsigned width,
                                              unsigned height) {
    const size_t frameSize = size_t(width) * height * 4;
    std::vector<RgbaImage> frames;
    // A zero frame size would never advance, hence the check. Bytes after the last whole frame are
    // dropped: at 2 x 2 a frame takes 16 bytes, so 40 bytes give two frames.
    for (size_t at = 0; frameSize != 0 && at + frameSize <= raw.size(); at += frameSize) {
        frames.push_back(RgbaImage{
            width, height,
            std::vector<uint8_t>(raw.begin() + long(at), raw.begin() + long(at + frameSize))});
    }
    return frames;
}

// Every frame of an image file as ImageMagick composes it (-coalesce), at
// the size of the file's logical screen.
inline std::vector<RgbaImage> DecodeWithImageMagick(const std::string& path) {
    std::string sizes = CommandOutput("identify -format '%W %H\\n' '" + path + "' 2>/dev/null");
    unsigned width = 0;
    unsigned height = 0;
    if (std::sscanf(sizes.c_str(), "%u %u", &width, &height) != 2) {
        return {};
    }
    // -coalesce brings each frame to the full logical screen, which is what lets the output be cut
    // into equal pieces.
    std::string raw = CommandOutput("convert '" + path +
                                    "' -coalesce -depth 8 -background none rgba:- 2>/dev/null");
    return SplitRgbaFrames(raw, width, height);
}

// Several pictures of one size decoded by ImageMagick in a single run.
inline std::vector<RgbaImage> DecodeAllWithImageMagick(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return {};
    }
    // Only the first picture is measured; the others must have its size, or the joined output
    // would be cut at wrong places.
    std::string sizes = CommandOutput("identify -format '%w %h\\n' '" + paths[0] + "' 2>/dev/null");
    unsigned width = 0;
    unsigned height = 0;
    if (std::sscanf(sizes.c_str(), "%u %u", &width, &height) != 2) {
        return {};
    }
    std::string command = "convert";
    for (const std::string& path : paths) {
        command += " '" + path + "'";
    }
    std::string raw = CommandOutput(command + " -depth 8 rgba:- 2>/dev/null");
    return SplitRgbaFrames(raw, width, height);
}

// Which pixels of each image rectangle of a GIF file are transparent, as
// ImageMagick decodes the images one by one (no composing): one string per
// image, a line of '.' (transparent) and '#' (opaque) per row, rows joined by
// '/'.
inline std::vector<std::string> TransparencyOfImagesWithImageMagick(const std::string& path) {
    std::vector<std::string> masks;
    const std::string sizes =
        CommandOutput("identify -format '%w %h\\n' '" + path + "' 2>/dev/null");
    size_t start = 0;
    // identify prints one line per image, so the line number is also the index that selects the
    // image for convert. Images may differ in size, so each gets a run of its own.
    for (int index = 0;; ++index) {
        unsigned width = 0;
        unsigned height = 0;
        const size_t end = sizes.find('\n', start);
        if (end == std::string::npos ||
            std::sscanf(sizes.c_str() + start, "%u %u", &width, &height) != 2) {
            break;
        }
        start = end + 1;
        const std::string raw = CommandOutput("convert '" + path + "[" + std::to_string(index) +
                                              "]' -depth 8 rgba:- 2>/dev/null");
        std::string mask;
        for (unsigned y = 0; y < height; ++y) {
            if (y > 0) {
                mask += '/';
            }
            for (unsigned x = 0; x < width; ++x) {
                // Alpha is the fourth byte of a pixel: in an image 3 wide, pixel (1, 2) has it at
                // (2 * 3 + 1) * 4 + 3 = 31. Pixels beyond the end of the output count as opaque.
                const size_t alpha = (size_t(y) * width + x) * 4 + 3;
                mask += alpha < raw.size() && raw[alpha] == 0 ? '.' : '#';
            }
        }
        masks.push_back(mask);
    }
    return masks;
}

// Every frame of a document in RGBA: index 0 transparent, others opaque.
inline std::vector<RgbaImage> DocumentFrames(const GifDocument& doc) {
    std::vector<RgbaImage> frames;
    for (const ImageBlock* image : Images(doc)) {
        RgbaImage frame{doc.canvasWidth, doc.canvasHeight, {}};
        frame.rgba.reserve(size_t(doc.canvasWidth) * doc.canvasHeight * 4);
        const FrameReader pixels = ReadFrame(*image);
        for (uint32_t y = 0; y < doc.canvasHeight; ++y) {
            const uint8_t* row = pixels.Row(doc.canvasHeight - 1 - y);
            for (uint32_t x = 0; x < doc.canvasWidth; ++x) {
                const Rgb c = doc.globalColours[row[x]];
                const bool opaque = row[x] != 0;
                frame.rgba.insert(frame.rgba.end(),
                                  {opaque ? c.red : uint8_t(0), opaque ? c.green : uint8_t(0),
                                   opaque ? c.blue : uint8_t(0), uint8_t(opaque ? 255 : 0)});
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Compares the top-left width x height region of two pictures; transparent
// pixels compare by alpha only. Returns a description of the first
// difference, or an empty string.
inline std::string FirstDifference(const RgbaImage& actual, const RgbaImage& expected,
                                   uint32_t width, uint32_t height) {
    if (actual.width < width || actual.height < height || expected.width < width ||
        expected.height < height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " against " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* a = &actual.rgba[(size_t(y) * actual.width + x) * 4];
            const uint8_t* e = &expected.rgba[(size_t(y) * expected.width + x) * 4];
            const bool same = a[3] == 0 && e[3] == 0
                                  ? true
                                  : a[0] == e[0] && a[1] == e[1] && a[2] == e[2] && a[3] == e[3];
            if (!same) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "pixel (%u, %u): rgba %d,%d,%d,%d expected %d,%d,%d,%d", x, y, a[0],
                              a[1], a[2], a[3], e[0], e[1], e[2], e[3]);
                return text;
            }
        }
    }
    return "";
}

// Requires equal sizes first, because the region form accepts pictures larger than the region and
// would ignore the excess.
inline std::string FirstDifference(const RgbaImage& actual, const RgbaImage& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " against " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    return FirstDifference(actual, expected, actual.width, actual.height);
}

inline void ExpectSameFrames(const std::vector<RgbaImage>& actual,
                             const std::vector<RgbaImage>& expected) {
    // A failed ASSERT_EQ returns from this function, so the loop never indexes past a shorter
    // list. EXPECT_EQ below lets each differing frame be reported.
    ASSERT_EQ(actual.size(), expected.size()) << "number of frames";
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(FirstDifference(actual[i], expected[i]), "") << "frame " << i;
    }
}

// An LZW stream of literal codes only (a clear code whenever the table would
// fill), written independently of the encoder under test.
inline std::vector<uint8_t> LiteralLzwStream(const std::vector<uint8_t>& pixels, int minimumSize) {
    LzwStreamBuilder builder(minimumSize);
    // With minimum size 2, clear is 4, the end code 5, the first table entry 6, and codes start 3
    // bits wide. Pixels must be below the clear code to be read as literals.
    const uint32_t clear = 1u << minimumSize;
    uint32_t width = uint32_t(minimumSize) + 1;
    uint32_t nextFree = clear + 2;
    bool first = true;
    builder.Code(clear, int(width));
    for (uint8_t pixel : pixels) {
        // Counts the entries a decoder adds, although no code here refers to them. The clear code
        // still goes out at the old width; only then do the widths start over.
        if (!first && nextFree == 4095) {
            builder.Code(clear, int(width));
            width = uint32_t(minimumSize) + 1;
            nextFree = clear + 2;
            first = true;
        }
        builder.Code(pixel, int(width));
        if (first) {
            first = false;
            continue;
        }
        // The width grows once the next entry needs another bit. At minimum size 2 the third pixel
        // brings nextFree from 7 to 8, so the fourth is written with 4 bits. GIF codes stop at 12
        // bits.
        if (++nextFree == (1u << width) && width < 12) {
            ++width;
        }
    }
    builder.Code(clear + 1, int(width));
    return builder.Bytes();
}

// Builds GIF streams block by block.
class GifBuilder {
  public:
    GifBuilder(const char* signature, uint16_t width, uint16_t height,
               const std::vector<Rgb>& globalColours = {}, uint8_t background = 0) {
        for (int i = 0; i < 6; ++i) {
            bytes_.push_back(uint8_t(signature[i]));
        }
        U16(width);
        U16(height);
        uint8_t flags = 0;
        int bits = 0;
        if (!globalColours.empty()) {
            bits = TableBits(globalColours.size());
            // 0x80 announces the table, the low three bits give its size as bits - 1, and the
            // colour resolution repeats that value. Four colours give 0x91; 256 is the most that
            // fits.
            flags = uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1));
        }
        bytes_.insert(bytes_.end(), {flags, background, 0});
        Table(globalColours, bits);
    }

    // Writes a graphic control extension, which applies to the image added next. A negative
    // transparent index leaves the transparency flag off and writes index 0.
    GifBuilder& Control(int disposal, uint16_t delay, int transparent = -1,
                        bool userInput = false) {
        bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
        bytes_.push_back(uint8_t((disposal << 2) | (userInput ? 2 : 0) | (transparent >= 0)));
        U16(delay);
        bytes_.insert(bytes_.end(), {uint8_t(transparent >= 0 ? transparent : 0), 0});
        return *this;
    }

    // pixels: width x height, top line first.
    GifBuilder& Image(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                      const std::vector<uint8_t>& pixels, int minimumSize = 2,
                      const std::vector<Rgb>& localColours = {}, bool interlaced = false) {
        bytes_.push_back(0x2C);
        U16(left);
        U16(top);
        U16(width);
        U16(height);
        uint8_t flags = interlaced ? 0x40 : 0;
        int bits = 0;
        if (!localColours.empty()) {
            bits = TableBits(localColours.size());
            flags = uint8_t(flags | 0x80 | (bits - 1));
        }
        bytes_.push_back(flags);
        Table(localColours, bits);
        std::vector<uint8_t> ordered = pixels;
        // The four passes put the lines in stored order: for height 10 that is 0, 8, then 4, then
        // 2, 6, then 1, 3, 5, 7, 9. pixels must hold width x height bytes.
        if (interlaced) {
            ordered.clear();
            const uint32_t starts[] = {0, 4, 2, 1};
            const uint32_t steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (uint32_t line = starts[pass]; line < height; line += steps[pass]) {
                    ordered.insert(ordered.end(), pixels.begin() + long(line) * width,
                                   pixels.begin() + long(line + 1) * width);
                }
            }
        }
        Raw(LiteralLzwStream(ordered, minimumSize));
        return *this;
    }

    GifBuilder& Loop(uint16_t count) {
        // 11 is the length of the identifier and 3 that of the sub-block holding the id 1 and the
        // count. Decoders take count 0 as endless.
        Raw({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1});
        U16(count);
        bytes_.push_back(0);
        return *this;
    }

    // An extension with the given label and data split into sub-blocks of
    // at most chunk bytes.
    GifBuilder& Extension(uint8_t label, const std::vector<uint8_t>& header,
                          const std::vector<uint8_t>& data, size_t chunk = 255) {
        bytes_.insert(bytes_.end(), {0x21, label});
        Raw(header);
        // chunk must be 1 to 255: zero would never advance, and the length is a single byte. 600
        // bytes at 255 become sub-blocks of 255, 255 and 90; empty data leaves just the
        // terminator.
        for (size_t i = 0; i < data.size(); i += chunk) {
            size_t n = std::min(chunk, data.size() - i);
            bytes_.push_back(uint8_t(n));
            bytes_.insert(bytes_.end(), data.begin() + long(i), data.begin() + long(i + n));
        }
        bytes_.push_back(0);
        return *this;
    }

    // Appends the bytes unchecked, so a test can also place malformed blocks.
    GifBuilder& Raw(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // Works on a copy, so blocks can still be added after a call. Passing false leaves out the
    // trailer, for streams that end early.
    std::vector<uint8_t> Bytes(bool trailer = true) const {
        std::vector<uint8_t> out = bytes_;
        if (trailer) {
            out.push_back(0x3B);
        }
        return out;
    }

  private:
    // Smallest exponent, at least 1, whose power of two holds the entries: 2 gives 1, 3 gives 2,
    // 256 gives 8.
    static int TableBits(size_t entries) {
        int bits = 1;
        while ((size_t(1) << bits) < entries) {
            ++bits;
        }
        return bits;
    }
    void Table(const std::vector<Rgb>& colours, int bits) {
        if (colours.empty()) {
            return;
        }
        // The flags can only state power-of-two sizes, so the table is padded with black: 5
        // colours are written as 8.
        for (size_t i = 0; i < (size_t(1) << bits); ++i) {
            Rgb c = i < colours.size() ? colours[i] : Rgb{0, 0, 0};
            bytes_.insert(bytes_.end(), {c.red, c.green, c.blue});
        }
    }
    void U16(uint16_t v) { bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8)}); }

    std::vector<uint8_t> bytes_;
};

} // namespace kv::test
