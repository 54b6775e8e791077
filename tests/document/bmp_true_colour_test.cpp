// Reduction of 24-bit pictures to at most 256 colours.

#include "bmp_test_files.h"
#include "bmp_true_colour.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace kv {
namespace {

// One picture's result: a palette index per pixel, row by row without padding, and the palette cut
// down to the entries reported as used.
struct Reduced {
    std::vector<uint8_t> indices;
    std::vector<Rgb> palette;
};

// Runs the reduction over the packed rows and checks the return value and the range of the count,
// so the tests only look at the result. The input stride is taken from the packed size and so
// includes row padding, while the output stride is the plain width.
Reduced Reduce(const std::vector<Rgb>& picture, uint32_t width, uint32_t height) {
    std::vector<uint8_t> bits = PackTrueColour(picture, width, height);
    size_t stride = bits.size() / height;
    Reduced out;
    // Both outputs start with recognisable filler, so an index or palette entry left unwritten
    // shows up as 0xEE or {1, 2, 3} instead of a plausible zero.
    out.indices.assign(size_t(width) * height, 0xEE);
    out.palette.assign(kMaxTrueColourPalette, Rgb{1, 2, 3});
    // Starting at -1 makes the lower bound check fail if the count is never set.
    int count = -1;
    EXPECT_EQ(ReduceTrueColour(bits.data(), stride, width, height, out.indices.data(), width,
                               out.palette.data(), &count),
              0);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, kMaxTrueColourPalette);
    out.palette.resize(size_t(count));
    return out;
}

// Indices are numbered in order of first appearance: each pixel's index is at
// most one more than any before it, and every index is used.
void ExpectFirstAppearanceNumbering(const Reduced& r) {
    // With -1 the first pixel has to be index 0. The sequence 0, 1, 0, 2 passes, but 0, 2 stops at
    // the second pixel because 2 is more than 0 + 1.
    int highest = -1;
    for (size_t k = 0; k < r.indices.size(); ++k) {
        ASSERT_LE(int(r.indices[k]), highest + 1) << "pixel " << k;
        highest = std::max(highest, int(r.indices[k]));
    }
    EXPECT_EQ(size_t(highest + 1), r.palette.size());
}

TEST(TrueColourTest, PicturesOfAtMost256ColoursKeepThemExactly) {
    for (int colours : {1, 2, 255, 256}) {
        SCOPED_TRACE(colours);
        const uint32_t width = 32, height = 16;
        std::vector<Rgb> distinct;
        std::set<uint32_t> used;
        std::srand(unsigned(colours));
        while (int(distinct.size()) < colours) {
            Rgb c{uint8_t(std::rand()), uint8_t(std::rand()), uint8_t(std::rand())};
            // The set holds each colour as one 24-bit number, and a repeated random colour is
            // dropped, so the loop ends with exactly the wanted number of different colours.
            if (used.insert(uint32_t(c.red) << 16 | c.green << 8 | c.blue).second) {
                distinct.push_back(c);
            }
        }
        std::vector<Rgb> picture;
        for (uint32_t k = 0; k < width * height; ++k) {
            // 37 shares no factor with 1, 2, 255 or 256, so each run of that many pixels visits
            // every colour once. The 512 pixels therefore use the whole list, which the exact
            // palette size below relies on.
            picture.push_back(distinct[(k * 37) % distinct.size()]);
        }
        Reduced r = Reduce(picture, width, height);
        EXPECT_EQ(int(r.palette.size()), colours);
        ExpectFirstAppearanceNumbering(r);
        for (size_t k = 0; k < picture.size(); ++k) {
            ASSERT_EQ(r.palette[r.indices[k]], picture[k]) << "pixel " << k;
        }
    }
}

TEST(TrueColourTest, ManyColoursAreMergedToAtMost256WithSmallError) {
    struct Case {
        const char* name;
        Rgb (*colour)(uint32_t x, uint32_t y);
        double maxMeanError; // mean absolute channel error
    } cases[] = {
        {"two-channel ramp",
         [](uint32_t x, uint32_t y) {
             return Rgb{uint8_t(x), uint8_t(y), 40};
         },
         3.5},
        {"three-channel ramp",
         [](uint32_t x, uint32_t y) {
             return Rgb{uint8_t(x), uint8_t(y), uint8_t((x + y) / 2)};
         },
         5.0},
        {"512 near-greys", // 256 greys, each also with blue one step off
         [](uint32_t x, uint32_t y) {
             // The sum wraps at 256, and odd rows flip the lowest blue bit: v = 10 gives {10, 10,
             // 10} on even rows and {10, 10, 11} on odd ones.
             uint8_t v = uint8_t(x + y);
             return Rgb{v, v, uint8_t(v ^ (y & 1))};
         },
         0.5},
    };
    const uint32_t width = 256, height = 256;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rgb> picture;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                picture.push_back(c.colour(x, y));
            }
        }
        Reduced r = Reduce(picture, width, height);
        ExpectFirstAppearanceNumbering(r);
        std::set<uint32_t> distinctOut;
        for (const Rgb& p : r.palette) {
            distinctOut.insert(uint32_t(p.red) << 16 | p.green << 8 | p.blue);
        }
        EXPECT_EQ(distinctOut.size(), r.palette.size()) << "palette entries are distinct";
        double error = 0;
        for (size_t k = 0; k < picture.size(); ++k) {
            const Rgb& got = r.palette[r.indices[k]];
            error += std::abs(got.red - picture[k].red) + std::abs(got.green - picture[k].green) +
                     std::abs(got.blue - picture[k].blue);
        }
        // Averages over three channels per pixel. Merging each near-grey pair into one of its two
        // colours costs one blue step on half the pixels, about 1/6, well below the 0.5 allowed.
        error /= 3.0 * double(picture.size());
        EXPECT_LT(error, c.maxMeanError);
        RecordProperty(std::string("mean_error_") + c.name, std::to_string(error));
    }
}

} // namespace
} // namespace kv
