// The magnifier: which image pixels it shows where, and what it paints.

#include "indexed_image.h"
#include "magnifier_window.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "test_slot.h"

#include <gtest/gtest.h>
#include <memory>

namespace kv {
namespace {

using test::PelAt;

TEST(MagnifierWindowTest, ViewKeepsTenUnitsPerPixelAndCutsAtTheImageEdges) {
    struct Case {
        const char* name;
        int cursorX, cursorY, width, height;
        PmRect source, target;
    };
    const Case cases[] = {
        {"inside: 9 x 9 pixels over the whole window",
         20,
         30,
         100,
         100,
         {16, 26, 9, 9},
         {0, 0, 90, 90}},
        {"column 0: black over the left 40 units", 0, 30, 100, 100, {0, 26, 5, 9}, {40, 0, 50, 90}},
        {"row 2: black below 20", 20, 2, 100, 100, {16, 0, 9, 7}, {0, 20, 90, 70}},
        {"last column and row: black right of and above 50",
         99,
         49,
         100,
         50,
         {95, 45, 5, 5},
         {0, 0, 50, 50}},
        {"an image of 3 x 2", 1, 1, 3, 2, {0, 0, 3, 2}, {30, 30, 30, 20}},
        {"a cursor off the image shows nothing", 120, 30, 100, 100, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MagnifierView view = MagnifierViewOf(c.cursorX, c.cursorY, c.width, c.height);
        EXPECT_EQ(view.source, c.source);
        EXPECT_EQ(view.target, c.target);
    }
}

TEST(MagnifierWindowTest, PaintsTheDisplayBitmapMagnifiedWithTheCursorFramed) {
    test::TestSlot doc(12, 12);
    // A display bitmap with pixel (1, 5) red and everything else grey.
    uint8_t palette[256 * 3] = {};
    palette[3] = 0xFF;                           // index 1: red
    palette[6] = palette[7] = palette[8] = 0x80; // index 2: grey
    std::vector<uint8_t> pixels(12 * 12, 2);
    pixels[5 * 12 + 1] = 1;
    QImage display = IndexedImageFromBottomUp(pixels.data(), 12, 12, 12, palette);
    doc.slot.displayBitmap = &display;
    doc.slot.cursorX = 0;
    doc.slot.cursorY = 5;
    std::unique_ptr<Window> window(CreateMagnifierWindow(&doc.slot, nullptr));
    EXPECT_EQ(window->objectName(), "GLoupe");
    EXPECT_EQ(doc.slot.magnifierWindow, window.get());

    QImage shown = window->grab().toImage();
    EXPECT_EQ(PelAt(shown, 39, 45), 0x000000u); // left of column 0: black
    EXPECT_EQ(PelAt(shown, 45, 45), 0x808080u); // the cursor's pixel, grey, framed inverted
    EXPECT_EQ(PelAt(shown, 40, 45), 0x7F7F7Fu);
    EXPECT_EQ(PelAt(shown, 55, 45), 0xFF0000u); // pixel (1, 5) right of it
    EXPECT_EQ(PelAt(shown, 55, 55), 0x808080u); // pixel (1, 6) above that

    // While the window is inactive the picture stays as it was.
    doc.slot.flags &= ~uint32_t(kDocumentActive);
    doc.slot.cursorX = 6;
    shown = window->grab().toImage();
    EXPECT_EQ(PelAt(shown, 55, 45), 0xFF0000u);

    // Without a display bitmap the active magnifier is black.
    doc.slot.flags |= kDocumentActive;
    doc.slot.displayBitmap = nullptr;
    shown = window->grab().toImage();
    EXPECT_EQ(PelAt(shown, 55, 45), 0x000000u);
}

TEST(MagnifierWindowTest, HintOnlyWhileTheDocumentWindowIsInactive) {
    test::TestSlot doc(4, 4);
    std::unique_ptr<Window> window(CreateMagnifierWindow(&doc.slot, nullptr));
    test::SendMouse(window.get(), QEvent::MouseMove, Qt::NoButton, 10, 10);
    EXPECT_EQ(doc.state->hintNumber, 0);
    doc.slot.flags &= ~uint32_t(kDocumentActive);
    test::SendMouse(window.get(), QEvent::MouseMove, Qt::NoButton, 10, 10);
    EXPECT_EQ(doc.state->hintNumber, 73);
}

} // namespace
} // namespace kv
