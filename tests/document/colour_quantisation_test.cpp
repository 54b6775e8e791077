/*
 * Runs colour quantisation on copies of small generated animations and compares the pixels with
 * the untouched original. Index 0 is the transparent entry and counts towards the requested number
 * of colours, so a request for n leaves at most n - 1 visible ones. The checks cover the colour
 * limit, transparency, falling error, steadiness between equal frames and the cases where nothing
 * should change.
 */
#include "colour_quantisation.h"
#include "colour_test_documents.h"
#include "document_copy.h"
#include "optimise_test_documents.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace kv {
namespace {

std::vector<std::vector<uint8_t>> AllPixels(const GifDocument& doc) {
    std::vector<std::vector<uint8_t>> frames;
    for (const ImageBlock* image : Images(doc)) {
        frames.push_back(Pixels(image));
    }
    return frames;
}

// Mean squared RGB error of doc's frames against the original's.
double MeanError(const GifDocument& original, const GifDocument& reduced) {
    // Both documents need the same frames and frame sizes, because pixels are paired by position.
    // Indices are looked up in each document's own global table, so renumbering alone adds no
    // error. A pixel off by 3 in red and 4 in green adds 9 + 16 = 25.
    const auto a = AllPixels(original);
    const auto b = AllPixels(reduced);
    double sum = 0;
    size_t count = 0;
    for (size_t f = 0; f < a.size(); ++f) {
        for (size_t i = 0; i < a[f].size(); ++i) {
            const Rgb x = original.globalColours[a[f][i]];
            const Rgb y = reduced.globalColours[b[f][i]];
            const double dr = x.red - y.red, dg = x.green - y.green, db = x.blue - y.blue;
            sum += dr * dr + dg * dg + db * db;
            ++count;
        }
    }
    return sum / double(count);
}

TEST(ColourQuantisationTest, EveryDitheringKeepsTheCountAndTheTransparentPixels) {
    DocumentPtr original = test::MakeAnimation(64, 40, 3, true);
    // Transparent holes in the first frame.
    {
        const FrameWriter frame = WriteFrame(*static_cast<ImageBlock*>(original->first));
        // Clears pixels 0, 7, 14 and so on, which scatters the holes among visible pixels where
        // dithering would be most likely to disturb them.
        for (size_t i = 0; i < frame.Size(); i += 7) {
            frame.Pixels()[i] = 0;
        }
    }
    for (const Dithering dithering :
         {Dithering::kNone, Dithering::kOrdered, Dithering::kDiffusion}) {
        // Larger than the greatest possible error, 3 * 255 * 255 = 195075, so the first count
        // passes and each later one must beat the one before it.
        double previousError = 1e18;
        for (const uint32_t colours : {2u, 3u, 16u, 64u}) {
            SCOPED_TRACE(testing::Message() << int(dithering) << " with " << colours);
            DocumentPtr doc = CopyDocument(*original);
            ASSERT_EQ(QuantiseColours(*doc, {colours, dithering, 1.0f}), kErrNone);
            std::set<uint8_t> used;
            const auto before = AllPixels(*original);
            const auto after = AllPixels(*doc);
            for (size_t f = 0; f < after.size(); ++f) {
                for (size_t i = 0; i < after[f].size(); ++i) {
                    // Works in both directions: a hole must stay a hole, and a visible pixel must
                    // not become one.
                    ASSERT_EQ(after[f][i] == 0, before[f][i] == 0) << "pixel " << i;
                    if (after[f][i] != 0) {
                        used.insert(after[f][i]);
                    }
                }
            }
            EXPECT_LE(used.size(), colours - 1);
            const double error = MeanError(*original, *doc);
            EXPECT_LT(error, previousError) << "more colours, closer picture";
            previousError = error;
        }
    }
}

TEST(ColourQuantisationTest, OrderedDitheringLeavesStillPixelsStillAndStrengthZeroIsNone) {
    DocumentPtr original = test::MakeAnimation(64, 40, 1, true);
    // A second frame equal to the first.
    AddFrame(original.get(), Pixels(static_cast<ImageBlock*>(original->first)));
    DocumentPtr ordered = CopyDocument(*original);
    ASSERT_EQ(QuantiseColours(*ordered, {8, Dithering::kOrdered, 1.0f}), kErrNone);
    const auto frames = AllPixels(*ordered);
    // Ordered dithering goes by pixel position, so equal frames must stay equal and still areas do
    // not flicker.
    EXPECT_EQ(frames[0], frames[1]);

    DocumentPtr none = CopyDocument(*original);
    DocumentPtr weak = CopyDocument(*original);
    ASSERT_EQ(QuantiseColours(*none, {8, Dithering::kNone, 1.0f}), kErrNone);
    // At strength zero no error is passed on to neighbours, which leaves the plain mapping.
    ASSERT_EQ(QuantiseColours(*weak, {8, Dithering::kDiffusion, 0.0f}), kErrNone);
    EXPECT_EQ(AllPixels(*none), AllPixels(*weak));
}

TEST(ColourQuantisationTest, AnAnimationWithinTheCountIsLeftAsItWas) {
    DocumentPtr original = test::MakeAnimation(32, 20, 2, false); // two colours
    DocumentPtr doc = CopyDocument(*original);
    ASSERT_EQ(QuantiseColours(*doc, {3, Dithering::kDiffusion, 1.0f}), kErrNone);
    EXPECT_EQ(AllPixels(*doc), AllPixels(*original));
}

} // namespace
} // namespace kv
