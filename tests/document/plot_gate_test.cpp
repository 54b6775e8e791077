// The pixel gate: mask cells, protected colours and the range of frames.

#include "paint_canvas.h"
#include "plot_gate.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;

// These tests pin down the gate that decides, per pixel and per frame, whether a write goes
// through. A table of single writes fixes the rules first: the mask cell, the protected colour and
// the frame range each get cases where they decide the result. Random trials then hold the run and
// selection writers to those same rules, using the single-pixel writer as the reference. The last
// test covers mask editing, where the same calls change the mask and leave the frames alone.
struct GateCase {
    const char* name;
    uint8_t range;
    int current; // frame made current
    bool maskActive;
    bool maskCell;     // the mask cell of the written pixel is set
    int protectedIn;   // frame whose pixel has the protected colour 7 (-1: none)
    const char* after; // the pixel in frames 0, 1, 2 afterwards ('1' written, '.' or '7' kept)
};

TEST(PlotGateTest, MaskProtectedColoursAndRangeDecideWhichFramesChange) {
    // Range 0 writes the current frame, 1 that frame and the later ones, 2 that frame and the
    // earlier ones, 3 all of them. Protected colours count once the mask is active or the range is
    // not 0. In the fifth case (range 3, mask off) frame 1 holds 7 and keeps it while frames 0 and
    // 2 take colour 1, which gives "171".
    const GateCase cases[] = {
        {"current frame writes over a protected colour without the mask", 0, 0, false, false, 0,
         "1.."},
        {"current frame keeps a protected colour under the mask", 0, 0, true, false, 0, "7.."},
        {"current frame keeps a masked pixel", 0, 0, true, true, -1, "..."},
        {"a mask cell without the mask active is painted", 0, 0, false, true, -1, "1.."},
        {"all frames honour protected colours with the mask off", 3, 0, false, false, 1, "171"},
        {"all frames keep a masked pixel", 3, 2, true, true, -1, "..."},
        {"following frames start at the current one", 1, 1, false, false, -1, ".11"},
        {"preceding frames end at the current one", 2, 1, false, false, -1, "11."},
        {"preceding frames honour protected colours", 2, 2, false, false, 0, "711"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(3, 2, 3);
        canvas.Protect(7);
        if (c.protectedIn >= 0)
            canvas.At(c.protectedIn, 1, 1) = 7;
        // Index 1 * 3 + 1 = 4 is column 1 of row 1 in a canvas 3 wide, the same pixel that is
        // written and read back below.
        canvas.Mask()[1 * 3 + 1] = c.maskCell ? 1 : 0;
        canvas.target.frameRange = c.range;
        canvas.target.currentImage = canvas.Frame(c.current);
        canvas.target.maskActive = c.maskActive;
        PlotPixel(canvas.target, 1 * 3 + 1, 1);
        std::string after;
        for (int f = 0; f < 3; ++f) {
            const uint8_t v = canvas.At(f, 1, 1);
            // One character per frame works because the values that occur here, 0, 1 and 7, are
            // single digits.
            after += v == 0 ? '.' : char('0' + v);
            // Only the one position is ever written.
            EXPECT_EQ(canvas.PixelsOf(f, 0).size(), size_t(canvas.At(f, 1, 1) == 0 ? 6 : 5));
        }
        EXPECT_EQ(after, c.after);
    }
}

// Runs, and rows with a selection of positions, are written in one go per
// frame; they must keep exactly what the gate decides pixel by pixel, whatever
// the mask, colours and range.
TEST(PlotGateTest, RunsAndSelectionsAgreeWithSinglePixels) {
    // The fixed seed repeats the same sequence on each run, so a trial number in a failure message
    // is enough to find the case again.
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        PaintCanvas byRun(16, 3, 3), bySelection(16, 3, 3), byPixel(16, 3, 3);
        const uint8_t range = uint8_t(random() % 4);
        const int current = int(random() % 3);
        const bool maskActive = random() % 2 != 0;
        // Colours 1 to 3 also occur among the random pixels, so protection really blocks some
        // writes; 0 stands for no protected colour.
        const uint8_t protectedColour = uint8_t(random() % 4);
        for (PaintCanvas* canvas : {&byRun, &bySelection, &byPixel}) {
            canvas->target.frameRange = range;
            canvas->target.currentImage = canvas->Frame(current);
            canvas->target.maskActive = maskActive;
            if (protectedColour != 0)
                canvas->Protect(protectedColour);
        }
        for (int f = 0; f < 3; ++f) {
            for (int i = 0; i < 48; ++i) {
                const uint8_t v = uint8_t(random() % 4);
                for (PaintCanvas* canvas : {&byRun, &bySelection, &byPixel})
                    canvas->Frame(f)->pixels[i] = v;
            }
        }
        for (int i = 0; i < 48; ++i) {
            const uint8_t cell = random() % 3 == 0 ? 1 : 0;
            for (PaintCanvas* canvas : {&byRun, &bySelection, &byPixel})
                canvas->Mask()[i] = cell;
        }
        // The last index reached is at most 19 + 15 - 1 = 33, inside the 48 pixels. Runs may cross
        // a row end, such as start 10 with count 10 passing index 16, and a count of 0 must change
        // nothing.
        const size_t start = random() % 20, count = random() % 16;
        std::vector<uint8_t> selected(count, 1);
        const bool runOnly = trial % 2 == 0;
        if (!runOnly) {
            for (uint8_t& cell : selected)
                cell = random() % 2 != 0 ? 1 : 0;
        }
        // Colour 5 lies outside the starting values 0 to 3, so each pixel that was written can be
        // told from one that was kept.
        PlotRun(byRun.target, start, count, 5);
        PlotOrMaskSelected(bySelection.target, start, count, selected.data(), 5);
        for (size_t k = 0; k < count; ++k) {
            if (selected[k] != 0)
                PlotPixel(byPixel.target, start + k, 5);
        }
        for (int f = 0; f < 3; ++f) {
            ASSERT_EQ(bySelection.Rows(f), byPixel.Rows(f)) << "trial " << trial << " frame " << f;
            // The run writer knows no selection, so its result is comparable only on even trials,
            // where each position is selected.
            if (runOnly) {
                ASSERT_EQ(byRun.Rows(f), byPixel.Rows(f)) << "trial " << trial << " frame " << f;
            }
        }
    }
}

TEST(PlotGateTest, MaskEditingWritesTheMaskValueInsteadOfPixels) {
    PaintCanvas canvas(3, 1);
    canvas.target.maskEditing = true;
    PlotOrMask(canvas.target, 0, 4);
    PlotOrMaskRun(canvas.target, 1, 1, 4);
    // The selection is indexed from the start position: its single cell belongs to pixel 2, the
    // last one still unset.
    const uint8_t selected[] = {1};
    PlotOrMaskSelected(canvas.target, 2, 1, selected, 4);
    EXPECT_EQ(canvas.MaskRows(), test::Picture{"111"});
    // With erasing on, the same call clears the cell; colour 4 reaches neither the mask nor the
    // frame.
    canvas.target.eraseMask = true;
    PlotOrMask(canvas.target, 2, 4);
    EXPECT_EQ(canvas.MaskRows(), test::Picture{"11."});
    EXPECT_EQ(canvas.Rows(0), test::Picture{"..."});
}

} // namespace
} // namespace kv
