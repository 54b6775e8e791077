// Exchanging the two painting colours inside the selection.

#include "colour_swap.h"
#include "paint_canvas.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintCanvas;
using test::Picture;

TEST(ColourSwapTest, SwapsInsideTheBoxInEveryFrameOfTheRange) {
    PaintCanvas canvas(4, 2, 3);
    for (int f = 0; f < 3; ++f)
        canvas.Draw(f, {"1212", "2131"});
    canvas.Protect(2); // ignored while the mask is off, even over several frames
    canvas.target.currentImage = canvas.Frame(1);
    canvas.target.frameRange = kRangeFollowing;
    // A negative width extends the box to the left of its start.
    canvas.target.shape = {3, 0, -3, 2, 0, 0}; // columns 1 to 3
    SwapColoursInSelection(canvas.target, 1, 2);
    EXPECT_EQ(canvas.Rows(0), (Picture{"1212", "2131"}));
    // In the top row column 0 keeps its 1 and the rest, 212, becomes 121. In the second row 131
    // becomes 232: colour 3 takes no part in the swap.
    EXPECT_EQ(canvas.Rows(1), (Picture{"1121", "2232"}));
    EXPECT_EQ(canvas.Rows(2), (Picture{"1121", "2232"}));
}

TEST(ColourSwapTest, MaskKeepsMaskedPixelsAndProtectedColours) {
    PaintCanvas canvas(4, 2);
    canvas.Draw(0, {"1212", "2121"});
    canvas.DrawMask({"1...", "...."});
    // Protecting 2 makes the swap one-sided: pixels holding 2 stay, while unmasked 1s still turn
    // into 2. Only the masked 1 at the top left survives, which gives 1222 and 2222.
    canvas.Protect(2);
    canvas.target.maskActive = true;
    canvas.target.shape = {0, 0, 4, 2, 0, 0};
    SwapColoursInSelection(canvas.target, 1, 2);
    EXPECT_EQ(canvas.Rows(0), (Picture{"1222", "2222"}));
}

TEST(ColourSwapTest, EqualColoursOrAnEmptyBoxChangeNothing) {
    PaintCanvas canvas(2, 1);
    canvas.Draw(0, {"12"});
    canvas.target.shape = {0, 0, 2, 1, 0, 0};
    SwapColoursInSelection(canvas.target, 2, 2);
    // A box of height 0 holds no pixels, so even two different colours leave the row alone.
    canvas.target.shape = {0, 0, 2, 0, 0, 0};
    SwapColoursInSelection(canvas.target, 1, 2);
    EXPECT_EQ(canvas.Rows(0), (Picture{"12"}));
}

} // namespace
} // namespace kv
