// Resizing the animation: nearest neighbour keeps the frames' own colours,
// the smooth filter blends and maps back to the palette, transparent areas
// stay transparent, the canvas and the frames' rectangles scale, and one
// undo gives the animation back.

#include "animation_resize.h"
#include "change_history.h"
#include "change_step.h"
#include "colour.h"
#include "colour_test_documents.h"
#include "document_state.h"
#include "frame_pictures.h"
#include "sequence_edits.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::FromPicture;
using test::ToPicture;

// a red, b blue, c purple (their mean), d green, e white.
DocumentPtr MakeDocument(const std::vector<std::vector<std::string>>& frames) {
    // The first picture sets the canvas: its first row gives the width and its number of rows the
    // height. At least one frame with one row is therefore needed, and later pictures must have
    // the same shape.
    DocumentPtr doc = MakeColourDocument(uint32_t(frames[0][0].size()), uint32_t(frames[0].size()));
    doc->globalColours[1] = Rgb{255, 0, 0};
    doc->globalColours[2] = Rgb{0, 0, 255};
    doc->globalColours[3] = Rgb{128, 0, 128};
    doc->globalColours[4] = Rgb{0, 255, 0};
    doc->globalColours[5] = Rgb{255, 255, 255};
    for (const auto& frame : frames) {
        AddFrame(doc.get(), FromPicture(frame));
    }
    return doc;
}

struct Case {
    const char* name;
    std::vector<std::string> before;
    uint32_t width, height;
    ResizeFilter filter;
    std::vector<std::string> after;
};

TEST(AnimationResizeTest, FramesScaleWithEachFilter) {
    // Halving a row of four puts the output centres at 1.0 and 3.0, each on the border of two
    // pixels, and the later pixel wins: columns 1 and 3 of abce give be. Of the lines, the first
    // and third are taken, which is the same rule with rows counted from the last line up. In the
    // smooth 2 by 2 case the mean of a, b, b and c is about (96, 0, 160); c is 32 away in red and
    // blue, b about 96, so c wins.
    const Case cases[] = {
        {"nearest doubles each pixel",
         {"ab", "c."},
         4,
         4,
         ResizeFilter::kNearest,
         {"aabb", "aabb", "cc..", "cc.."}},
        {"nearest halves by the pixel nearest each centre",
         {"abce", "bcea", "ceab", "eabc"},
         2,
         2,
         ResizeFilter::kNearest,
         {"be", "eb"}},
        {"nearest to another shape", {"abc"}, 6, 1, ResizeFilter::kNearest, {"aabbcc"}},
        {"smooth shrinking takes the used colour nearest the mean",
         {"ab", "bc"},
         1,
         1,
         ResizeFilter::kSmooth,
         {"c"}},
        {"smooth shrinking keeps a transparent half transparent",
         {"aa..", "aa..", "bb..", "bb.."},
         2,
         2,
         ResizeFilter::kSmooth,
         {"a.", "b."}},
        {"smooth growing keeps the edge of transparency",
         {"a.", "a."},
         4,
         4,
         ResizeFilter::kSmooth,
         {"aa..", "aa..", "aa..", "aa.."}},
        {"smooth growing a flat colour stays that colour",
         {"ee", "ee"},
         5,
         3,
         ResizeFilter::kSmooth,
         {"eeeee", "eeeee", "eeeee"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPtr doc = MakeDocument({test.before});
        ChangeHistory history;
        ChangeStep step(history, *doc);
        ASSERT_EQ(EditResizeAnimation(step, test.width, test.height, test.filter), kErrNone);
        EXPECT_EQ(ToPicture(*static_cast<ImageBlock*>(doc->first)), test.after);
        EXPECT_EQ(doc->canvasWidth, test.width);
        EXPECT_EQ(doc->canvasHeight, test.height);
    }
}

TEST(AnimationResizeTest, SmoothColoursAreMappedToColoursTheFramesUse) {
    // Red and blue blend to purple exactly, but purple is in no frame here:
    // the blend takes one of the colours the frames show.
    DocumentPtr doc = MakeDocument({{"ab"}, {"ba"}});
    ChangeHistory history;
    ChangeStep step(history, *doc);
    ASSERT_EQ(EditResizeAnimation(step, 1, 1, ResizeFilter::kSmooth), kErrNone);
    for (const ImageBlock* image : Images(*doc)) {
        const char pixel = ToPicture(*image)[0][0];
        // The mean of red and blue is equally far from both, so either letter is accepted. A c
        // would mean that a table entry no frame uses was chosen.
        EXPECT_TRUE(pixel == 'a' || pixel == 'b') << pixel;
    }
}

// An animation whose frames change in small boxes (at the edges too), with
// a repeated frame and a frame changed everywhere, in 40 colours and
// transparency.
DocumentPtr MakeChangingAnimation() {
    constexpr uint32_t kWidth = 23, kHeight = 17;
    DocumentPtr doc = MakeColourDocument(kWidth, kHeight);
    // Red climbs by 6 per entry and stays below 256, so the 40 colours all differ; entry 40 is
    // (240, 55, 200).
    for (int i = 1; i <= 40; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(i * 6), uint8_t(255 - i * 5), uint8_t(i * 37 % 256)};
    }
    // The fixed seed makes every call return the same animation, so each size below starts from
    // identical frames and a failure can be repeated.
    std::mt19937 random(7);
    const auto colour = [&] { return uint8_t(random() % 41); }; // 0 is transparent
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (uint8_t& p : pixels) {
        p = colour();
    }
    AddFrame(doc.get(), pixels);
    struct Box {
        uint32_t left, bottom, width, height;
    };
    // The canvas is 23 by 17, so {22, 16, 1, 1} is the corner pixel opposite the origin and {20,
    // 2, 3, 6} ends exactly at the last column. {0, 0, 0, 0} paints nothing and so repeats a
    // frame. With the first frame the ten boxes make eleven frames.
    const Box boxes[] = {{3, 4, 2, 2},  {0, 0, 1, 1},  {22, 16, 1, 1}, {0, 0, 0, 0},
                         {9, 0, 5, 17}, {0, 7, 23, 1}, {20, 2, 3, 6},  {0, 0, kWidth, kHeight},
                         {11, 8, 1, 1}, {5, 12, 7, 5}};
    // The pixels carry over from round to round, so each frame is the one before it with a single
    // box repainted. A repainted pixel can draw its old colour again, so the area that really
    // changes may be smaller than the box.
    for (const Box& box : boxes) {
        for (uint32_t y = box.bottom; y < box.bottom + box.height; ++y) {
            for (uint32_t x = box.left; x < box.left + box.width; ++x) {
                pixels[size_t(y) * kWidth + x] = colour();
            }
        }
        AddFrame(doc.get(), pixels);
    }
    return doc;
}

TEST(AnimationResizeTest, EachFrameComesOutAsIfScaledOnItsOwn) {
    // Frames after the first are computed only where they can differ from
    // the output before: every frame must still equal its own scaling.
    struct Size {
        uint32_t width, height;
        ResizeFilter filter;
    };
    // The sizes shrink both ways, grow both ways, keep the width while growing the height, and
    // with the nearest filter shrink one way while growing the other. Apart from the kept width,
    // no ratio is a whole number, so the edges of changed boxes fall inside output pixels.
    const Size sizes[] = {{10, 7, ResizeFilter::kSmooth},
                          {12, 9, ResizeFilter::kSmooth},
                          {37, 29, ResizeFilter::kSmooth},
                          {23, 40, ResizeFilter::kSmooth},
                          {11, 40, ResizeFilter::kNearest}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        DocumentPtr doc = MakeChangingAnimation();
        // The survey is taken before the edit and covers the whole animation. The separate
        // resizers must choose from the same used entries as the edit, or a blended pixel could
        // map to another colour.
        const FrameSurvey survey = SurveyFrames(*doc);
        std::vector<std::vector<uint8_t>> expected;
        for (const ImageBlock* image : Images(*doc)) {
            // A new resizer for each frame carries nothing over from the frame before, which makes
            // its result an independent reference.
            FrameResizer alone(size.filter, doc->globalColours, survey.used);
            DocumentPtr target = MakeColourDocument(size.width, size.height);
            ImageBlock* scaled =
                AddFrame(target.get(), std::vector<uint8_t>(size_t(size.width) * size.height));
            alone.Resize(ReadFrame(*image), WriteFrame(*scaled), PixelRect{});
            expected.push_back(Pixels(scaled));
        }
        ChangeHistory history;
        ChangeStep step(history, *doc);
        ASSERT_EQ(EditResizeAnimation(step, size.width, size.height, size.filter), kErrNone);
        size_t frame = 0;
        for (const ImageBlock* image : Images(*doc)) {
            // Stops before reading past the expected list if the edit yields extra frames; the
            // count after the loop catches missing ones.
            ASSERT_LT(frame, expected.size());
            EXPECT_EQ(Pixels(image), expected[frame]) << "frame " << frame;
            ++frame;
        }
        EXPECT_EQ(frame, expected.size());
    }
}

TEST(AnimationResizeTest, SurveyFindsWhereEachFrameChangesAndTheColoursUsed) {
    DocumentPtr doc = MakeChangingAnimation();
    const FrameSurvey survey = SurveyFrames(*doc);
    bool seen[256] = {};
    std::vector<uint8_t> previous;
    size_t frame = 0;
    for (const ImageBlock* image : Images(*doc)) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const std::vector<uint8_t> pixels = Pixels(image);
        // The box holds every changed pixel and is no larger than they are.
        PixelRect box{0, 0, 0, 0};
        for (size_t i = 0; i < pixels.size(); ++i) {
            seen[pixels[i]] = true;
            // The first frame has no predecessor, so all its pixels count as changed and its box
            // is the whole canvas.
            if (previous.empty() || previous[i] != pixels[i]) {
                // Turns the position in the row-by-row buffer into column and row: on the 23 wide
                // canvas, position 50 is column 4 of row 2. The union has to ignore the empty
                // starting box, or every result would stretch to the origin.
                box = UniteRects(box, PixelRect{int32_t(i % doc->canvasWidth),
                                                int32_t(i / doc->canvasWidth), 1, 1});
            }
        }
        ASSERT_LT(frame, survey.changed.size());
        const PixelRect found = survey.changed[frame];
        // An empty box has no meaningful position, so only its emptiness is compared.
        if (box.empty()) {
            EXPECT_TRUE(found.empty());
        } else {
            EXPECT_EQ(std::vector<int32_t>({found.left, found.bottom, found.width, found.height}),
                      std::vector<int32_t>({box.left, box.bottom, box.width, box.height}));
        }
        previous = pixels;
        ++frame;
    }
    EXPECT_EQ(survey.changed.size(), frame);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(survey.used[i], seen[i]) << "entry " << i;
    }
}

TEST(AnimationResizeTest, MappedColoursAreTheNearestOfTheUsedEntries) {
    // The mapper searches near reds only; its answers must be those of the
    // plain search over the used entries, ties included (repeated colours).
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        Rgb palette[256];
        bool used[256] = {};
        std::vector<Rgb> candidates;
        std::vector<uint8_t> indices;
        for (int i = 1; i < 256; ++i) {
            // Every seventh entry repeats the colour three places before it, so 7 equals 4 and 14
            // equals 11. When both of a pair are used, they tie for every colour asked, and the
            // mapper must settle the tie as the plain search does.
            palette[i] = i % 7 == 0 ? palette[i - 3]
                                    : Rgb{uint8_t(random()), uint8_t(random()), uint8_t(random())};
            used[i] = random() % 4 != 0;
            if (used[i]) {
                candidates.push_back(palette[i]);
                indices.push_back(uint8_t(i));
            }
        }
        PaletteMapper mapper(palette, used);
        for (int k = 0; k < 500; ++k) {
            const Rgb colour{uint8_t(random()), uint8_t(random()), uint8_t(random())};
            // The plain search returns a position among the used entries only, and indices leads
            // back to the palette: if entry 1 is unused and entry 2 used, position 0 means entry
            // 2.
            const uint8_t expected =
                indices[size_t(NearestColour(colour, candidates.data(), int(candidates.size())))];
            ASSERT_EQ(mapper.Nearest(colour), expected)
                << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
            ASSERT_EQ(mapper.Nearest(colour), expected); // remembered
        }
    }
}

TEST(AnimationResizeTest, RectanglesScaleAndUndoGivesTheAnimationBack) {
    DocumentPtr doc = MakeDocument({{"abab", "baba", "...."}, {"....", ".ab.", "...b"}});
    ImageBlock* second = static_cast<ImageBlock*>(doc->last);
    // The descriptor keeps 16-bit left, vertical position, width and height at offsets 1, 3, 5 and
    // 7. Going from 4 by 3 to 8 by 6 doubles each, so 1, 0, 3, 2 must become 2, 0, 6, 4.
    PutU16(second->descriptor + 1, 1);
    PutU16(second->descriptor + 5, 3);
    PutU16(second->descriptor + 7, 2);
    // Captured after the descriptor is patched, so undo has to bring back the small rectangle too.
    const test::DocumentState opened = test::CaptureDocument(*doc);
    ChangeHistory history;
    {
        // The inner block ends the step before the undo count is read; the whole resize must by
        // then be one entry.
        ChangeStep step(history, *doc);
        ASSERT_EQ(EditResizeAnimation(step, 8, 6, ResizeFilter::kSmooth), kErrNone);
    }
    const ImageBlock* resized = static_cast<ImageBlock*>(doc->last);
    EXPECT_EQ(GetU16(resized->descriptor + 1), 2);
    EXPECT_EQ(GetU16(resized->descriptor + 3), 0);
    EXPECT_EQ(GetU16(resized->descriptor + 5), 6);
    EXPECT_EQ(GetU16(resized->descriptor + 7), 4);
    ASSERT_EQ(history.UndoCount(), 1u);
    history.Undo(*doc);
    EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
}

TEST(AnimationResizeTest, SizesOfZeroOrBeyondTheFormatAreRefused) {
    // Sizes are stored in 16 bits, so 65535 is the largest and 65536 the first to be refused. Each
    // limit is tried on both sides of the picture.
    const std::pair<uint32_t, uint32_t> sizes[] = {{0, 4}, {4, 0}, {65536, 4}, {4, 70000}};
    for (const auto& [width, height] : sizes) {
        DocumentPtr doc = MakeDocument({{"ab", "ba"}});
        const test::DocumentState opened = test::CaptureDocument(*doc);
        ChangeHistory history;
        ChangeStep step(history, *doc);
        EXPECT_EQ(EditResizeAnimation(step, width, height, ResizeFilter::kNearest),
                  kErrAnimationSize);
        EXPECT_EQ(test::Difference(opened, test::CaptureDocument(*doc)), "");
    }
}

} // namespace
} // namespace kv
