// The selection commands and the clipboard: pictures go out to and come in
// from the system clipboard as ordinary images, a pasted picture is placed
// with the mouse, scaled to its box and matched to the palette, and every
// change is one step of the history.

#include "canvas_fixture.h"
#include "qt_input.h"
#include "selection_clipboard.h"
#include "selection_pixels.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace kv {
namespace {

// View units per picture pixel, used to turn columns and rows into pointer positions.
constexpr int kZoom = 2;

// The program's own clipboard services for the lifetime of the object,
// with the fixture's scripted ones back afterwards.
class SystemClipboard {
  public:
    // Null puts the program's own services in force; the system clipboard is emptied so that a
    // test starts without an earlier picture.
    explicit SystemClipboard(ScriptedSystemServices& scripted) : scripted_(scripted) {
        SetServices(nullptr);
        QApplication::clipboard()->clear();
    }
    // The fixture's services must still exist here, which holds because the tests keep this object
    // as a local.
    ~SystemClipboard() {
        QApplication::clipboard()->clear();
        SetServices(&scripted_);
    }

  private:
    ScriptedSystemServices& scripted_;
};

// The tests rely on frames of 40 by 30 pixels, with frame 0 filled with index 1, frame 1 with 2
// and frame 2 with 3, and on palette entries that follow colour().
class SelectionClipboardTest : public test::CanvasFixture {
  protected:
    void SetUp() override {
        create(kZoom);
        DocumentSlot& slot = fx.slot;
        slot.flags |= kDocumentActive;
        slot.currentImage = fx.Frame(0);
        slot.tool = slot.chosenTool = kToolSelection;
    }

    // Writes the selection straight into the slot. A negative extent runs left or down from the
    // anchor and includes it: anchor column 4 with extent -3 covers columns 2 to 4.
    void select(int32_t column, int32_t row, int32_t extentX, int32_t extentY) {
        fx.slot.anchorX = column;
        fx.slot.anchorY = row;
        fx.slot.extentX = extentX;
        fx.slot.extentY = extentY;
        fx.slot.flags |= kSelectionActive;
    }
    // Pixels top row first, as numbers.
    std::vector<std::vector<int>> region(int f, int left, int bottom, int width, int height) {
        std::vector<std::vector<int>> rows;
        // Rows count from the bottom, so the loop runs downwards to put the top row first: bottom
        // 5 and height 2 give rows 6 and 5.
        for (int row = bottom + height - 1; row >= bottom; --row) {
            std::vector<int> line;
            for (int column = left; column < left + width; ++column) {
                line.push_back(fx.At(f, column, row));
            }
            rows.push_back(line);
        }
        return rows;
    }
    void clickAt(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        test::ClickAt(fx.slot.canvasView, column * kZoom, row * kZoom, button);
    }
    void moveTo(int column, int row) {
        test::SendMouse(fx.slot.canvasView, QEvent::MouseMove, Qt::NoButton, column * kZoom,
                        row * kZoom);
    }
    // Red equals the index, so no two entries look alike; index 10 gives (10, 245, 5).
    static QRgb colour(int index) { return qRgb(index, 255 - index, index / 2); }
};

using Rows = std::vector<std::vector<int>>;

TEST_F(SelectionClipboardTest, ACopiedSelectionReachesTheSystemClipboardAsAnImage) {
    SystemClipboard clipboard(scripted.services);
    const int values[2][3] = {{40, 50, 60}, {10, 20, 30}}; // top row first
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The table has its top row first, so its row 0 goes to picture row 3 and its row 1 to
            // picture row 2.
            fx.At(0, 2 + column, 3 - row) = uint8_t(values[row][column]);
        }
    }
    // Drawn from either corner, the selection is the same box.
    for (const auto& [anchorX, anchorY, extentX, extentY] :
         {std::tuple{2, 2, 3, 2}, std::tuple{4, 3, -3, -2}}) {
        // Emptied again, so the second selection cannot pass on the picture left by the first.
        QApplication::clipboard()->clear();
        select(anchorX, anchorY, extentX, extentY);
        ASSERT_EQ(CopySelection(fx.slot), 0);
        const QImage image = QApplication::clipboard()->image();
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_EQ(image.pixel(column, row) & 0xFFFFFF,
                          colour(values[row][column]) & 0xFFFFFF);
            }
        }
    }

    ASSERT_EQ(CopyFrameToClipboard(fx.slot, fx.Frame(2)), 0);
    const QImage frame = QApplication::clipboard()->image();
    EXPECT_EQ(frame.size(), QSize(40, 30));
    EXPECT_EQ(frame.pixel(39, 0) & 0xFFFFFF, colour(3) & 0xFFFFFF);
}

TEST_F(SelectionClipboardTest, AnImageFromTheSystemClipboardIsPlacedWithTheMouse) {
    SystemClipboard clipboard(scripted.services);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, colour(10));        // a colour of the palette
    picture.setPixel(1, 0, qRgb(255, 0, 255)); // far from every palette colour
    // Index 0 is not used for a match, so this pixel becomes index 1, whose colour (1, 254, 0) is
    // the closest to (0, 255, 0).
    picture.setPixel(0, 1, colour(0));         // the transparent index's colour
    picture.setPixel(1, 1, colour(20));
    QApplication::clipboard()->setImage(picture);

    DocumentSlot& slot = fx.slot;
    ASSERT_TRUE(StartPastePlacement(slot));
    EXPECT_EQ(slot.trackState, uint32_t(kTrackMove) | kToolPaste);
    EXPECT_EQ(slot.tool, kToolPaste);
    EXPECT_EQ(slot.anchorX, 0);
    EXPECT_EQ(slot.anchorY, 0);
    EXPECT_EQ(slot.extentX, 2);
    EXPECT_EQ(slot.extentY, 2);

    moveTo(11, 6); // the box's centre follows the pointer
    // The box is 2 by 2, so a centre at (11, 6) puts its anchor at (10, 5), where the pixels are
    // then looked for.
    clickAt(11, 6);
    EXPECT_EQ(slot.trackState, 0u);
    EXPECT_EQ(slot.tool, kToolSelection);
    EXPECT_TRUE(slot.flags & kRebuildPending);
    // Index 0 is never used; the far colour takes the first unused entry.
    EXPECT_EQ(region(0, 10, 5, 2, 2), (Rows{{10, 4}, {1, 20}}));
    // The frames use indexes 1, 2 and 3, so entry 4 is the first free one and is overwritten with
    // the far colour.
    const Rgb taken = fx.Document()->globalColours[4];
    EXPECT_EQ(qRgb(taken.red, taken.green, taken.blue), qRgb(255, 0, 255));
    EXPECT_EQ(fx.host.changes, 1);

    // One undo takes back the pixels and the colour.
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(region(0, 10, 5, 2, 2), (Rows{{1, 1}, {1, 1}}));
    // Before the paste entry 4 held colour(4), whose red is 4.
    EXPECT_EQ(fx.Document()->globalColours[4].red, 4);
    slot.history.Redo(*fx.Document());
    EXPECT_EQ(region(0, 10, 5, 2, 2), (Rows{{10, 4}, {1, 20}}));
    EXPECT_EQ(fx.Document()->globalColours[4].red, 255);
}

TEST_F(SelectionClipboardTest, ABoxPastedIntoTwiceItsSizeDoublesEachPixel) {
    SystemClipboard clipboard(scripted.services);
    fx.At(0, 20, 21) = 5;
    fx.At(0, 21, 21) = 6;
    fx.At(0, 20, 20) = 7;
    fx.At(0, 21, 20) = 8;
    select(20, 20, 2, 2);
    ASSERT_EQ(CopySelection(fx.slot), 0);

    DocumentSlot& slot = fx.slot;
    ASSERT_TRUE(StartPastePlacement(slot));
    clickAt(1, 1, Qt::RightButton); // move mode to corner mode
    // Masked, because trackState also holds the tool in other bits.
    EXPECT_EQ(slot.trackState & kTrackShapeModes, uint32_t(kTrackCorner));
    moveTo(9, 9); // the pointer's own move onto the corner
    // With the anchor at (0, 0) a corner at (4, 4) makes the box 4 by 4, twice the copied size, so
    // each pixel fills 2 by 2.
    moveTo(4, 4);
    EXPECT_EQ(slot.extentX, 4);
    EXPECT_EQ(slot.extentY, 4);
    clickAt(4, 4);
    EXPECT_EQ(
        region(0, 0, 0, 5, 5),
        (Rows{
            {1, 1, 1, 1, 1}, {5, 5, 6, 6, 1}, {5, 5, 6, 6, 1}, {7, 7, 8, 8, 1}, {7, 7, 8, 8, 1}}));
}

TEST_F(SelectionClipboardTest, PastingWaitsForAPictureEditModeAndAMaskNotBeingEdited) {
    DocumentSlot& slot = fx.slot;
    struct Case {
        const char* name;
        bool picture;
        uint32_t flags;
        bool starts;
    };
    const Case cases[] = {
        {"a picture in edit mode", true, 0, true},
        {"no picture", false, 0, false},
        {"mask being edited", true, kMaskEditing, false},
        {"mask being cleared", true, kMaskEditing | kEraseMask, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.services.clipboard.reset();
        if (c.picture) {
            // The pixels are left unset, as only the size matters; 60 is wider than the 40 columns
            // of the frame, which the check after the loop needs.
            scripted.services.clipboard = QImage(60, 5, QImage::Format_RGB32);
        }
        slot.flags = (slot.flags & ~uint32_t(kMaskEditing | kEraseMask)) | c.flags;
        // A row that starts a placement leaves it under way, so the state is cleared before the
        // next attempt.
        slot.trackState = 0;
        slot.tool = kToolSelection;
        EXPECT_EQ(StartPastePlacement(slot), c.starts);
        EXPECT_EQ(slot.tool, c.starts ? kToolPaste : kToolSelection);
    }
    // The box is cut to the visible part of the image.
    slot.flags &= ~uint32_t(kMaskEditing | kEraseMask);
    ASSERT_TRUE(StartPastePlacement(slot));
    EXPECT_EQ(slot.extentX, 40);
    EXPECT_EQ(slot.extentY, 5);

    // At zoom 0 a paste does not start, even with a picture at hand.
    SetZoom(slot, 0);
    slot.tool = kToolSelection;
    EXPECT_FALSE(StartPastePlacement(slot));
}

TEST_F(SelectionClipboardTest, CutEmptiesTheBoxOfTheCurrentFrameOnlyWhateverTheMask) {
    DocumentSlot& slot = fx.slot;
    slot.frameRange = kRangeAll;
    slot.flags |= kMaskActive;
    // This pixel is the middle of the box; the cut must empty it although the mask is set here.
    fx.MaskAt(3, 3) = 1;
    select(2, 2, 3, 3);
    ASSERT_EQ(CutSelection(slot), 0);
    EXPECT_EQ(
        region(0, 1, 1, 5, 5),
        (Rows{
            {1, 1, 1, 1, 1}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 1, 1, 1}}));
    // The range is set to all frames, yet frame 1 keeps its index 2.
    EXPECT_EQ(fx.At(1, 3, 3), 2);
    ASSERT_TRUE(scripted.services.clipboard.has_value());
    EXPECT_EQ(scripted.services.clipboard->size(), QSize(3, 3));
    // Pixel (1, 1) of the copy is the masked one at column 3, row 3; it went out with the colour
    // it had before the cut.
    EXPECT_EQ(scripted.services.clipboard->pixel(1, 1) & 0xFFFFFF, colour(1) & 0xFFFFFF);
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(fx.At(0, 3, 3), 1);
}

TEST_F(SelectionClipboardTest, FlippingIsOneStepOfTheHistory) {
    DocumentSlot& slot = fx.slot;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // The bottom row gets 10 and 11, the middle 20 and 21, the top 30 and 31, so every
            // value is unique and shows where it moved.
            fx.At(0, 5 + column, 5 + row) = uint8_t(10 * row + column + 10);
        }
    }
    select(5, 5, 2, 3);
    const Rows before = region(0, 5, 5, 2, 3);
    FlipSelectedBox(slot, kFlipRows);
    EXPECT_EQ(region(0, 5, 5, 2, 3), (Rows{{10, 11}, {20, 21}, {30, 31}}));
    // This works on the picture already flipped once: the 10, now at the top left, ends at the
    // bottom right.
    FlipSelectedBox(slot, kFlipBoth);
    EXPECT_EQ(region(0, 5, 5, 2, 3), (Rows{{31, 30}, {21, 20}, {11, 10}}));
    EXPECT_FALSE(slot.flags & kBusy);
    // Each flip reports one change and is one step, so two undos bring back the first picture.
    EXPECT_EQ(fx.host.changes, 2);
    slot.history.Undo(*fx.Document());
    slot.history.Undo(*fx.Document());
    EXPECT_EQ(region(0, 5, 5, 2, 3), before);
}

} // namespace
} // namespace kv
