/*
 * Checks the picture that the canvas shows of the current frame, held twice: as a byte buffer with
 * the bottom row first and rows padded to four bytes, and as a QImage with the top row first.
 * RebuildDisplay sets both up from the slot's frame number, RefreshDisplay brings them up to date
 * after pixels, mask or canvas size have changed, and ReleaseDisplay gives them up together with
 * the canvas windows. The tests change the document directly, call one of these and then read the
 * slot.
 */
#include "canvas_fixture.h"
#include "change_step.h"
#include "display_bitmap.h"
#include "document_edits.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class DisplayBitmapTest : public test::CanvasFixture {
  protected:
    // Steps by the padded stride and not by the image width; with a stride of 40, column 3 of row
    // 4 is byte 163.
    uint8_t displayAt(int column, int row) const {
        return fx.slot.displayBuffer[size_t(row) * size_t(fx.slot.displayStride) + size_t(column)];
    }
};

TEST_F(DisplayBitmapTest, RebuildShowsTheCurrentFrameWithThePalette) {
    create(1);
    fx.At(1, 0, 29) = 7; // top-left pixel of the second frame
    fx.slot.currentFrame = 1;
    ASSERT_EQ(RebuildDisplay(fx.slot), 0);
    const DocumentSlot& slot = fx.slot;
    EXPECT_EQ(slot.currentImage, fx.Frame(1));
    EXPECT_EQ(slot.frameDelay, 20);
    EXPECT_EQ(slot.displayStride, 40);
    EXPECT_EQ(slot.displayRows, 30);
    EXPECT_EQ(displayAt(0, 29), 7);
    EXPECT_EQ(displayAt(5, 5), 2);
    // Qt's rows run top-down: the top line of the picture is its row 0.
    ASSERT_NE(slot.displayBitmap, nullptr);
    EXPECT_EQ(slot.displayBitmap->pixelIndex(0, 0), 7);
    EXPECT_EQ(slot.displayBitmap->pixelIndex(0, 29), 2);
    // color() returns the alpha value in the top byte, which is masked off because the palette
    // colour has none.
    EXPECT_EQ(slot.displayBitmap->color(7) & 0xFFFFFF, paletteColour(7));
}

TEST_F(DisplayBitmapTest, RowsArePaddedToFourBytes) {
    test::DocumentSlotFixture odd(5, 3, {0});
    // This slot comes without the fixture's create(), so its host is connected by hand.
    odd.slot.host = &odd.host;
    ASSERT_EQ(RebuildDisplay(odd.slot), 0);
    // Rows of 5 pixels are padded to 8 bytes, and three of them make the capacity of 24.
    EXPECT_EQ(odd.slot.displayStride, 8);
    EXPECT_EQ(odd.slot.displayCapacity, 24);
}

TEST_F(DisplayBitmapTest, ProtectedPixelsShowTheirContrastColourInEditMode) {
    create(1);
    DocumentSlot& slot = fx.slot;
    fx.MaskAt(3, 4) = 1;
    fx.At(0, 6, 6) = 9;
    slot.protectedColours[9] = 1;
    for (uint32_t mode : {kMaskActive, kMaskEditing}) {
        // Both bits are cleared first, so each pass runs with one mode alone and shows that either
        // is enough.
        slot.flags = (slot.flags & ~(kMaskActive | kMaskEditing)) | mode;
        RefreshDisplay(slot);
        // The contrast index is 255 less the colour: 1 gives 254 and the protected 9 gives 246.
        EXPECT_EQ(displayAt(3, 4), 254); // contrast of colour 1
        EXPECT_EQ(displayAt(6, 6), 246); // a protected colour
        EXPECT_EQ(displayAt(2, 4), 1);
    }
    slot.flags &= ~(kMaskActive | kMaskEditing);
    RefreshDisplay(slot);
    EXPECT_EQ(displayAt(3, 4), 1);
    // Preview mode shows the picture as it is.
    slot.flags |= kMaskActive;
    // A zoom of 0 is the preview, which wins over the active mask.
    slot.zoom = 0;
    RefreshDisplay(slot);
    EXPECT_EQ(displayAt(3, 4), 1);
}

// A frame number left beyond the last image (an image was deleted) shows the
// last image instead of reading a frame that is not there.
TEST_F(DisplayBitmapTest, AFrameNumberPastTheEndShowsTheLastImage) {
    create(1);
    fx.slot.currentFrame = 7;
    ASSERT_EQ(RebuildDisplay(fx.slot), 0);
    // The three frames are numbered 0 to 2, so 7 is brought down to 2 in the slot itself, not just
    // for this display.
    EXPECT_EQ(fx.slot.currentFrame, 2);
    EXPECT_EQ(fx.slot.currentImage, fx.Frame(2));
    EXPECT_EQ(displayAt(0, 0), 3);
}

TEST_F(DisplayBitmapTest, ADocumentWithoutImagesShowsColourZero) {
    test::DocumentSlotFixture empty(4, 4, {});
    empty.slot.host = &empty.host;
    empty.slot.currentFrame = 0;
    ASSERT_EQ(RebuildDisplay(empty.slot), 0);
    EXPECT_EQ(empty.slot.currentImage, nullptr);
    ASSERT_NE(empty.slot.displayBitmap, nullptr);
    EXPECT_EQ(empty.slot.displayBitmap->pixelIndex(3, 3), 0);
}

TEST_F(DisplayBitmapTest, RefreshCopiesChangedPixelsAndFollowsANewCanvasSize) {
    create(1);
    DocumentSlot& slot = fx.slot;
    const QImage* bitmap = slot.displayBitmap;
    fx.At(0, 10, 0) = 5;
    RefreshDisplay(slot);
    EXPECT_EQ(slot.displayBitmap, bitmap); // the same bitmap, loaded again
    EXPECT_EQ(slot.displayBitmap->pixelIndex(10, 29), 5);

    {
        ChangeStep step(slot.history, *slot.document);
        ASSERT_EQ(EditCanvasSize(step, 13, 9, 0), 0);
    }
    RefreshDisplay(slot);
    ASSERT_NE(slot.displayBitmap, nullptr);
    EXPECT_EQ(slot.displayBitmap->size(), QSize(13, 9));
    // 13 pixels are padded to 16 bytes, so the buffer's layout follows the new size as well as the
    // bitmap does.
    EXPECT_EQ(slot.displayStride, 16);
    EXPECT_EQ(slot.displayRows, 9);
}

TEST_F(DisplayBitmapTest, ReleaseFreesTheDisplayAndDestroysTheCanvas) {
    create(1);
    DocumentSlot& slot = fx.slot;
    // The timer and the playing flag are set so that the release happens on a running canvas.
    StartCanvasTimer(slot, kCanvasTickPeriod);
    slot.flags |= kPlaying;
    ReleaseDisplay(slot);
    EXPECT_EQ(slot.displayBitmap, nullptr);
    EXPECT_EQ(slot.displayBuffer, nullptr);
    EXPECT_EQ(slot.displayCapacity, 0);
    EXPECT_EQ(slot.canvasFrame, nullptr);
    EXPECT_EQ(slot.canvasView, nullptr);
    EXPECT_EQ(slot.vertScroll, nullptr);
    EXPECT_FALSE(slot.flags & kPlaying);
    // Clearing the pointers isn't enough: the view must also be gone from its parent's children.
    EXPECT_TRUE(fx.parent.findChildren<QWidget*>("BitmapView").isEmpty());
}

} // namespace
} // namespace kv
