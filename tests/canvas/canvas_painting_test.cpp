#include "canvas_fixture.h"
#include "canvas_scrolling.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_writer.h"
#include "image_index.h"
#include "main_window_state.h"
#include "settings_block.h"
#include "temp_folder.h"
#include "zoomed_display.h"

#include <gtest/gtest.h>
#include <memory>

namespace kv {
namespace {

class CanvasPaintingTest : public test::CanvasFixture {
  protected:
    // The painting aids are the user's preferences, kept in the settings of
    // the main window's record.
    void choose(const ViewPreferences& preferences) {
        if (state_ == nullptr) {
            state_ = std::make_unique<MainWindowState>();
            state_->settings = DefaultSettings();
            fx.slot.owner = state_.get();
        }
        SetViewPreferences(state_->settings, preferences);
    }

  private:
    std::unique_ptr<MainWindowState> state_;
};

TEST_F(CanvasPaintingTest, EditModeDrawsEachPixelAsAZoomedSquareAndBlackBeyond) {
    fx.At(0, 0, 0) = 9;
    fx.At(0, 39, 29) = 7;
    create(2);
    // A view larger than the image: the rest is black.
    fx.slot.canvasFrame->setPmGeometry({0, 0, 300 + extraWidth(), 200 + extraHeight()});
    const QImage image = shot();
    ASSERT_EQ(image.size(), QSize(300, 200));
    for (QPoint at : {QPoint(0, 0), QPoint(1, 1)}) {
        EXPECT_EQ(pel(image, at.x(), at.y()), paletteColour(9));
    }
    EXPECT_EQ(pel(image, 2, 0), paletteColour(1));
    EXPECT_EQ(pel(image, 78, 58), paletteColour(7));
    EXPECT_EQ(pel(image, 79, 59), paletteColour(7));
    EXPECT_EQ(pel(image, 80, 10), 0u); // right of the image
    EXPECT_EQ(pel(image, 10, 60), 0u); // above it
}

TEST_F(CanvasPaintingTest, TheViewShowsTheScrolledPart) {
    fx.At(0, 12, 21) = 5;
    create(3, extraWidth() + 30, extraHeight() + 30);
    fx.slot.firstColumn = 10;
    fx.slot.endColumn = 20;
    fx.slot.firstRow = 20;
    fx.slot.endRow = 30;
    const QImage image = shot();
    // Pixel (12, 21) covers window pels (6..8, 3..5).
    EXPECT_EQ(pel(image, 6, 3), paletteColour(5));
    EXPECT_EQ(pel(image, 8, 5), paletteColour(5));
    EXPECT_EQ(pel(image, 9, 5), paletteColour(1));
    EXPECT_EQ(pel(image, 5, 3), paletteColour(1));
}

// The frame of a shape covers the anchor pixel and reaches |extent| pixels
// the way the extent points.
TEST_F(CanvasPaintingTest, ShapeFramesSurroundThePixelsTheyCover) {
    struct Case {
        int32_t extentX;
        int firstColumn; // columns covered
        int lastColumn;
    };
    const Case cases[] = {{-3, 8, 10}, {3, 10, 12}};
    create(1);
    const QRgb inside = paletteColour(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extentX);
        DocumentSlot& slot = fx.slot;
        slot.trackState = uint32_t{kToolSelecting} | kTrackCorner;
        slot.anchorX = 10;
        slot.anchorY = 5;
        slot.extentX = c.extentX;
        slot.extentY = 4;
        const QImage image = shot();
        EXPECT_EQ(pel(image, c.firstColumn - 1, 7), inverted(inside));
        EXPECT_EQ(pel(image, c.lastColumn + 1, 7), inverted(inside));
        EXPECT_EQ(pel(image, c.firstColumn, 7), inside);
        EXPECT_EQ(pel(image, c.lastColumn, 7), inside);
        EXPECT_EQ(pel(image, c.firstColumn, 4), inverted(inside)); // bottom edge under row 5
        EXPECT_EQ(pel(image, c.firstColumn, 9), inverted(inside)); // top edge over row 8
    }
}

TEST_F(CanvasPaintingTest, TheSelectionIsOutlinedWhenNothingIsTracked) {
    create(2);
    DocumentSlot& slot = fx.slot;
    slot.flags |= kSelectionActive;
    slot.anchorX = 2;
    slot.anchorY = 2;
    slot.extentX = 3;
    slot.extentY = 3;
    QImage image = shot();
    EXPECT_EQ(pel(image, 3, 6), inverted(paletteColour(1)));
    EXPECT_EQ(pel(image, 4, 6), paletteColour(1));
    slot.flags &= ~kSelectionActive;
    image = shot();
    EXPECT_EQ(pel(image, 3, 6), paletteColour(1));
}

// What the tools will set in the slot shows on the canvas: the preview of the
// shape kind inside its frame (in the drawing colour, inverted, or the
// clipboard's picture), the brush, the rotation handle.
TEST_F(CanvasPaintingTest, PreviewsAreDrawnFromTheSlotFields) {
    enum Expect { Nothing, Inverted, DrawColour, Pasted };
    struct Case {
        const char* name;
        uint32_t trackState;
        int32_t tool;
        int32_t penSize;
        Expect inside;
    };
    const Case cases[] = {
        {"line", uint32_t{kToolLine} | kTrackCorner, kToolLine, 1, Inverted},
        {"polygon", uint32_t{kToolPolygon} | kTrackCentre, kToolPolygon, 1, DrawColour},
        {"ellipse", uint32_t{kToolEllipse} | kTrackMove, kToolEllipse, 1, DrawColour},
        {"paste", uint32_t{kToolPaste} | kTrackMove, kToolPaste, 1, Pasted},
        {"text box", uint32_t{kToolText} | kTrackCorner, kToolText, 1, Nothing},
        {"selection", uint32_t{kToolSelecting} | kTrackCorner, kToolSelecting, 1, Nothing},
        {"small brush", 0, kToolPencil, 3, Nothing},
        {"large brush", 0, kToolPencil, 5, Inverted},
        {"rotation handle", kTrackRotation, kToolSelection, 1, Inverted},
    };
    scripted.services.clipboard = QImage(4, 4, QImage::Format_RGB32);
    scripted.services.clipboard->fill(QColor(255, 0, 0));
    create(1);
    DocumentSlot& slot = fx.slot;
    slot.anchorX = 5;
    slot.anchorY = 5;
    slot.extentX = 20;
    slot.extentY = 15;
    slot.cursorX = 15;
    slot.cursorY = 12;
    slot.drawColour = 9;
    slot.pivotX = 15;
    slot.pivotY = 12;
    slot.armLength = 10;
    slot.armX = 6;
    slot.armY = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot.trackState = c.trackState;
        slot.tool = c.tool;
        slot.penSize = c.penSize;
        const QImage image = shot();
        int inverted = 0;
        int drawColour = 0;
        int pasted = 0;
        int other = 0;
        for (int y = 5; y < 20; ++y) {
            for (int x = 5; x < 25; ++x) {
                const QRgb p = pel(image, x, y);
                if (p == CanvasPaintingTest::inverted(paletteColour(1))) {
                    ++inverted;
                } else if (p == paletteColour(9)) {
                    ++drawColour;
                } else if (p == 0xFF0000u) {
                    ++pasted;
                } else if (p != paletteColour(1)) {
                    ++other;
                }
            }
        }
        EXPECT_EQ(inverted > 0, c.inside == Inverted);
        EXPECT_EQ(drawColour > 0, c.inside == DrawColour);
        EXPECT_EQ(pasted, c.inside == Pasted ? 20 * 15 : 0);
        EXPECT_EQ(other, 0);
    }
}

TEST_F(CanvasPaintingTest, GridDotsMarkThePixelsOnTheGrid) {
    create(2);
    fx.slot.flags |= kGridShown;
    fx.slot.gridStepX = 3;
    fx.slot.gridStepY = 2;
    const QImage image = shot();
    const QRgb plain = paletteColour(1);
    EXPECT_EQ(pel(image, 0, 0), inverted(plain));
    EXPECT_EQ(pel(image, 6, 0), inverted(plain)); // column 3
    EXPECT_EQ(pel(image, 6, 4), inverted(plain)); // row 2
    EXPECT_EQ(pel(image, 2, 0), plain);           // column 1
    EXPECT_EQ(pel(image, 1, 0), plain);           // inside the square
    EXPECT_EQ(pel(image, 0, 2), plain);           // row 1
}

// Below 1x each pel shows the first pixel of its block: the picture's corners
// stay where they are, and the view ends where the image does.
TEST_F(CanvasPaintingTest, ZoomingOutShowsOnePelForEachBlock) {
    fx.At(0, 0, 0) = 9;   // bottom left
    fx.At(0, 36, 28) = 7; // the block of the top-right pel at 1/4
    fx.At(0, 38, 28) = 6; // inside that block: not shown
    create(ZoomLevel{1, 4});
    const QImage image = shot();
    ASSERT_EQ(image.size(), QSize(10, 8));
    EXPECT_EQ(pel(image, 0, 0), paletteColour(9));
    EXPECT_EQ(pel(image, 9, 7), paletteColour(7));
    EXPECT_EQ(pel(image, 8, 7), paletteColour(1));
    delete fx.slot.canvasFrame;
    create(ZoomLevel{1, 2});
    EXPECT_EQ(pel(shot(), 19, 14), paletteColour(6));
}

// Lines between pixels, from zoom 6 up and only when chosen: the left pel
// column and the top pel row of each square, in a colour that shows on the
// pixel's own.
TEST_F(CanvasPaintingTest, ThePixelGridLinesThePixelsFromZoom6Up) {
    struct Case {
        int zoom;
        bool chosen;
        bool lines;
    };
    const Case cases[] = {
        {4, true, false}, {6, true, true},  {8, true, true},
        {16, true, true}, {32, true, true}, {8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << (c.chosen ? " chosen" : ""));
        choose(ViewPreferences{c.chosen, 1, 1, 30});
        create(c.zoom);
        const int z = c.zoom;
        const QImage image = shot();
        const QRgb plain = paletteColour(1);
        EXPECT_EQ(pel(image, z + 1, 0), plain);     // inside a square
        EXPECT_EQ(pel(image, z + 1, z - 2), plain); // below its top row
        const QRgb left = pel(image, z, 0);
        const QRgb top = pel(image, z + 1, z - 1);
        if (c.lines) {
            EXPECT_NE(left, plain);
            EXPECT_EQ(top, left);
            EXPECT_EQ(pel(image, 0, 2 * z - 1), left); // where two lines cross
        } else {
            EXPECT_EQ(left, plain);
            EXPECT_EQ(top, plain);
        }
        delete fx.slot.canvasFrame;
    }
}

// The onion skin blends the frames before and after into what the canvas
// shows where they differ from the current one; the frame's pixels, the
// display's indices and the saved file never see it.
TEST_F(CanvasPaintingTest, OnionSkinShowsNeighboursOnlyOnTheScreen) {
    for (int f : {0, 2}) {
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 40; ++column) {
                fx.At(f, column, row) = 2; // as the current frame, but for one pixel
            }
        }
    }
    fx.At(0, 5, 5) = 200;
    fx.At(2, 8, 8) = 100;
    create(2);
    DocumentSlot& slot = fx.slot;
    slot.currentFrame = 1;
    slot.flags |= kRebuildPending;
    tick();
    const auto red = [&](int column, int row) {
        return int(qRed(pel(shot(), 2 * column, 2 * row)));
    };

    choose(ViewPreferences{false, 1, 1, 50});
    EXPECT_EQ(red(5, 5), 2);
    slot.flags |= kOnionSkin;
    EXPECT_NEAR(red(5, 5), 2 + (200 - 2) / 2, 2);
    EXPECT_NEAR(red(8, 8), 2 + (100 - 2) / 2, 2);
    EXPECT_EQ(red(1, 1), 2);
    choose(ViewPreferences{false, 0, 2, 80}); // none before; the next one at 80 %
    EXPECT_EQ(red(5, 5), 2);
    EXPECT_NEAR(red(8, 8), 2 + (100 - 2) * 8 / 10, 2);

    EXPECT_EQ(fx.At(1, 5, 5), 2);
    EXPECT_EQ(fx.At(1, 8, 8), 2);
    EXPECT_EQ(slot.displayBitmap->pixelIndex(8, 29 - 8), 2);

    test::TempFolder folder;
    const std::string path = (folder.path() / "onion.gif").string();
    ASSERT_EQ(WriteGif(path.c_str(), slot.document).code, kErrNone);
    GifDocument* read = nullptr;
    ASSERT_EQ(ReadGif(path.c_str(), &read).code, kErrNone);
    DocumentPtr saved(read);
    const ImageBlock* frame = NthImage(saved.get(), 1);
    ASSERT_NE(frame, nullptr);
    for (size_t p = 0; p < size_t(40) * 30; ++p) {
        const Rgb& colour = saved->globalColours[frame->pixels[p]];
        ASSERT_EQ(qRgb(colour.red, colour.green, colour.blue), qRgb(2, 253, 1)) << p;
    }
}

TEST_F(CanvasPaintingTest, PreviewCentresThePictureAndSqueezesOneTooLarge) {
    fx.At(0, 0, 29) = 7; // top left
    fx.At(0, 39, 0) = 8; // bottom right
    create(0);
    DocumentSlot& slot = fx.slot;
    const QSize view = slot.canvasView->size();
    slot.previewWidth = 40;
    slot.previewHeight = 30;
    QImage image = shot();
    const int x0 = (view.width() - 40) / 2;
    const int y0 = (view.height() - 30) / 2;
    EXPECT_EQ(pel(image, x0, y0 + 29), paletteColour(7));
    EXPECT_EQ(pel(image, x0 + 39, y0), paletteColour(8));
    EXPECT_EQ(pel(image, x0 + 20, y0 + 15), paletteColour(1));
    EXPECT_EQ(pel(image, x0 - 1, y0), 0u);
    EXPECT_EQ(pel(image, x0, y0 - 1), 0u);

    slot.previewWidth = 5000;
    slot.previewHeight = 5000;
    image = shot();
    EXPECT_EQ(pel(image, 0, view.height() - 1), paletteColour(7));
    EXPECT_EQ(pel(image, view.width() - 1, 0), paletteColour(8));
}

} // namespace
} // namespace kv
