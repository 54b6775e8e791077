// Turning the selected rectangle of a range of frames.

#include "frame_access.h"
#include "gif_document.h"
#include "region_rotation.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv {
namespace {

constexpr uint32_t kSide = 8;

// Every frame starts with the same picture: 1 everywhere, and 10 + i × 4 + j
// in the 4 × 2 rectangle at (1, 2) (source row i, column j).
std::vector<uint8_t> StartPicture() {
    std::vector<uint8_t> p(kSide * kSide, 1);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            p[size_t(2 + i) * kSide + size_t(1 + j)] = uint8_t(10 + i * 4 + j);
        }
    }
    return p;
}

// The picture after a quarter turn anticlockwise about (4, 4): row 0 goes to
// column 5, rows 3 to 6, row 1 to column 4; what the rectangle held elsewhere
// becomes transparent.
std::vector<uint8_t> QuarterTurnedPicture() {
    std::vector<uint8_t> p = StartPicture();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            p[size_t(2 + i) * kSide + size_t(1 + j)] = 0;
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            p[size_t(3 + j) * kSide + size_t(5 - i)] = uint8_t(10 + i * 4 + j);
        }
    }
    return p;
}

struct Fixture {
    DocumentPtr doc{NewDocument("turn.gif")};
    std::vector<ImageBlock*> frames;
    ImageBlock* currentImage = nullptr;
    uint8_t range = kRangeCurrent;
    int32_t anchorX = 1, anchorY = 2, extentX = 4, extentY = 2;
    PixelPoint pivot{4, 4};
    PixelPoint arm{0, 1};

    // Frames 0 to 3 with a comment between frames 0 and 1; frame 2 is current.
    Fixture() {
        doc->canvasWidth = kSide;
        doc->canvasHeight = kSide;
        for (int f = 0; f < 4; ++f) {
            if (f == 1) {
                InsertBlock(doc.get(), NewCommentBlock(), doc->last);
            }
            ImageBlock* image = NewImageBlock();
            image->bufferWidth = kSide;
            image->bufferHeight = kSide;
            image->pixels = static_cast<uint8_t*>(std::malloc(kSide * kSide));
            std::vector<uint8_t> start = StartPicture();
            std::copy(start.begin(), start.end(), image->pixels);
            InsertBlock(doc.get(), image, doc->last);
            frames.push_back(image);
        }
        currentImage = frames[2];
    }

    int Rotate() {
        return RotateRegion(doc.get(), currentImage, range,
                            ShapeRectangle(anchorX, anchorY, extentX, extentY), pivot, arm);
    }

    std::vector<uint8_t> Picture(int f) const {
        const FrameReader frame = ReadFrame(*frames[size_t(f)]);
        return {frame.Pixels(), frame.Pixels() + kSide * kSide};
    }
};

TEST(RotateRegionTest, FrameRangeChoosesTheFrames) {
    struct Case {
        uint8_t range;
        bool turned[4];
    } cases[] = {
        {kRangeCurrent, {false, false, true, false}},
        {kRangeFollowing, {false, false, true, true}},
        {kRangePreceding, {true, true, true, false}},
        {kRangeAll, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.range));
        Fixture fixture;
        fixture.range = c.range;
        EXPECT_EQ(fixture.Rotate(), kErrNone);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(fixture.Picture(f), c.turned[f] ? QuarterTurnedPicture() : StartPicture())
                << "frame " << f;
        }
    }
}

TEST(RotateRegionTest, NegativeExtentsSelectTheSameRectangle) {
    Fixture fixture;
    fixture.anchorX = 4; // the far corner; the rectangle reaches left and down
    fixture.anchorY = 3;
    fixture.extentX = -4;
    fixture.extentY = -2;
    fixture.Rotate();
    EXPECT_EQ(fixture.Picture(2), QuarterTurnedPicture());
}

TEST(RotateRegionTest, NothingHappensWithoutAreaOrAngle) {
    for (int variant = 0; variant < 3; ++variant) {
        Fixture fixture;
        fixture.range = kRangeAll;
        if (variant == 0) {
            fixture.arm = {0, 0};
        } else if (variant == 1) {
            fixture.extentX = 0;
        } else {
            fixture.extentY = 0;
        }
        EXPECT_EQ(fixture.Rotate(), 0);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(fixture.Picture(f), StartPicture()) << "variant " << variant;
        }
    }
}

TEST(RotateRegionTest, PixelsLandingOutsideTheCanvasAreDropped) {
    Fixture fixture;
    // The same quarter turn about the top-right pixel: row 0 would go to
    // column 8 (outside), row 1 to column 7, rows 6 to 9 of which 6 and 7 exist.
    fixture.pivot = {7, 7};
    fixture.Rotate();
    std::vector<uint8_t> expected = StartPicture();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            expected[size_t(2 + i) * kSide + size_t(1 + j)] = 0;
        }
    }
    expected[6 * kSide + 7] = 14; // source row 1, column 0
    expected[7 * kSide + 7] = 15; // source row 1, column 1
    EXPECT_EQ(fixture.Picture(2), expected);
}

TEST(RotateRegionTest, RectangleReachingOutsideTheCanvasMovesWhatExists) {
    Fixture fixture;
    fixture.anchorX = -2; // columns -2 to 1: only 0 and 1 exist
    fixture.anchorY = 2;
    fixture.extentX = 4;
    fixture.extentY = 2;
    fixture.arm = {-1, 0}; // half turn
    fixture.pivot = {4, 4};
    fixture.Rotate();
    std::vector<uint8_t> picture = fixture.Picture(2);
    // The existing part is emptied and its pixels reappear to the right of
    // the pivot; the part outside the canvas moves as transparent pixels.
    int moved = 0, transparent = 0;
    for (uint8_t p : picture) {
        moved += p == 10 || p == 14;
        transparent += p == 0;
    }
    EXPECT_EQ(moved, 2);
    for (uint32_t row : {2u, 3u}) {
        EXPECT_EQ(picture[row * kSide + 0], 0);
        EXPECT_EQ(picture[row * kSide + 1], 0);
    }
    EXPECT_EQ(transparent, 4 + 4) << "4 cells emptied, 4 written by the outside part";
}

} // namespace
} // namespace kv
